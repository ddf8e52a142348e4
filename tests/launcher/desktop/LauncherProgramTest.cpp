// The launcher program started from a build the way a player tries it: the build's own launcher,
// with "GameDir" naming the folder of the build's client program, on SDL's offscreen driver.
#include "launcher/TestUpdateService.h"
#include "support/ChildProcess.h"
#include "support/ClientProgram.h"
#include "support/LauncherProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {
namespace launcherProgramTest {

namespace fs = std::filesystem;

// Its failure goes where it can be read afterwards: the trace file in the game's state folder.
TEST(LauncherProgram, FromABuildWithGameDirItAsksWithTheBuildsNumberAndSaysNothingOnStandardError)
{
    TestUpdateService service;
    // An error reply: the launcher then waits for a click, and no client is started.
    service.server->route("/clientCheck/0388", HttpsTestServer::ok("ERROR"));
    TempDir home;
    fs::create_directories(home.path() / "config" / "Vantorix");
    fs::create_directories(home.path() / "run");
    {
        std::ofstream settings(home.path() / "config" / "Vantorix" / "settings");
        settings << "ClientCheckURL\ttext\t" << service.server->url("/clientCheck/") << "\n"
                 << "caFile\ttext\t" << service.caFile << "\n"
                 << "GameDir\ttext\t" << fs::path(clientProgram()).parent_path().string() << "\n";
    }
    fs::permissions(home.path() / "config" / "Vantorix" / "settings", fs::perms::owner_read | fs::perms::owner_write);

    // Standard error is the output the test reads.
    ChildProcess launcher(launcherProgram(), {},
        std::map<std::string, std::string>{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"},
            {"HOME", home.path().string()}, {"XDG_CONFIG_HOME", (home.path() / "config").string()},
            {"XDG_CACHE_HOME", (home.path() / "cache").string()}, {"XDG_RUNTIME_DIR", (home.path() / "run").string()},
            {"XDG_STATE_HOME", (home.path() / "state").string()}},
        2);
    ASSERT_TRUE(launcher.started()) << launcher.error();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (service.server->requests().empty() && launcher.running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::vector<HttpsTestServer::Request> asked = service.server->requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].path, "/clientCheck/0388");
    // It stays, showing the error, until a click.
    std::string told;
    for (int i = 0; i < 100; ++i) {
        const std::optional<std::string> line = launcher.readLine(std::chrono::milliseconds(500));
        if (!line)
            break;
        told += *line + "\n";
    }
    EXPECT_TRUE(launcher.running());
    EXPECT_EQ(told, "") << "standard error";

    const fs::path traced = home.path() / "state" / "Vantorix" / "launcher.log";
    std::ifstream file(traced);
    ASSERT_TRUE(file) << traced;
    const std::string trace((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* line : {"checking for updates at ", "failed: Error checking for updates."})
        EXPECT_NE(trace.find(line), std::string::npos) << line << " in:\n" << trace;
    EXPECT_EQ(fs::status(home.path() / "state" / "Vantorix").permissions() & fs::perms::all, fs::perms::owner_all);
}

} // namespace launcherProgramTest
} // namespace vx::test
