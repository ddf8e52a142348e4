// The launcher program started from a build the way a player tries it: the build's own launcher,
// with "GameDir" naming the folder of the build's client program, on SDL's offscreen driver.
#include "launcher/TestUpdateService.h"
#include "support/ChildProcess.h"
#include "support/ClientProgram.h"
#include "support/LauncherProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {
namespace launcherProgramTest {

namespace fs = std::filesystem;

// A player's home whose settings point the launcher at a test update service that answers with
// an error: the launcher then shows it and waits for a click, and no client is started.
class LauncherProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.server->route("/clientCheck/0388", HttpsTestServer::ok("ERROR"));
        fs::create_directories(home.path() / "config" / "Vantorix");
        fs::create_directories(home.path() / "run");
        {
            std::ofstream settings(home.path() / "config" / "Vantorix" / "settings");
            settings << "ClientCheckURL\ttext\t" << service.server->url("/clientCheck/") << "\n"
                     << "caFile\ttext\t" << service.caFile << "\n"
                     << "GameDir\ttext\t" << fs::path(clientProgram()).parent_path().string() << "\n"
                     // A check left unanswered fails after a few seconds.
                     << "updateStallTimeout\tnumber\t" << stallSeconds << "\n";
        }
        fs::permissions(
            home.path() / "config" / "Vantorix" / "settings", fs::perms::owner_read | fs::perms::owner_write);
    }

    // Standard error is the output the test reads.
    std::unique_ptr<ChildProcess> start() const
    {
        return std::make_unique<ChildProcess>(launcherProgram(), std::vector<std::string>{},
            std::map<std::string, std::string>{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"},
                {"HOME", home.path().string()}, {"XDG_CONFIG_HOME", (home.path() / "config").string()},
                {"XDG_CACHE_HOME", (home.path() / "cache").string()},
                {"XDG_RUNTIME_DIR", (home.path() / "run").string()},
                {"XDG_STATE_HOME", (home.path() / "state").string()}},
            2);
    }

    // Until the service was asked `count` times, or the launcher ended, or two minutes passed.
    void waitForChecks(ChildProcess& launcher, size_t count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (service.server->requests().size() < count && launcher.running() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // Until the trace holds the text, or 30 s passed (a check left unanswered fails after a stall).
    std::string waitForTrace(const std::string& text) const
    {
        std::string trace;
        for (int i = 0; i < 600 && trace.find(text) == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            trace = traceText();
        }
        return trace;
    }

    std::string traceText() const
    {
        std::ifstream file(traced());
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    fs::path stateFolder() const { return home.path() / "state" / "Vantorix"; }
    fs::path traced() const { return stateFolder() / "launcher.log"; }

    static constexpr int stallSeconds = 6;
    TestUpdateService service;
    TempDir home;
};

// Its failure goes where it can be read afterwards: the trace file in the game's state folder.
TEST_F(LauncherProgramTest, FromABuildWithGameDirItAsksWithTheBuildsNumberAndSaysNothingOnStandardError)
{
    const std::unique_ptr<ChildProcess> launcher = start();
    ASSERT_TRUE(launcher->started()) << launcher->error();
    waitForChecks(*launcher, 1);
    const std::vector<HttpsTestServer::Request> asked = service.server->requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].path, "/clientCheck/0388");
    // It stays, showing the error, until a click.
    std::string told;
    for (int i = 0; i < 100; ++i) {
        const std::optional<std::string> line = launcher->readLine(std::chrono::milliseconds(500));
        if (!line)
            break;
        told += *line + "\n";
    }
    EXPECT_TRUE(launcher->running());
    EXPECT_EQ(told, "") << "standard error";

    ASSERT_TRUE(fs::exists(traced())) << traced();
    const std::string trace = traceText();
    for (const char* line : {"checking for updates at ", "failed: Error checking for updates."})
        EXPECT_NE(trace.find(line), std::string::npos) << line << " in:\n" << trace;
    EXPECT_EQ(fs::status(stateFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A second start ends because a launcher runs; the running one's trace stays whole: its early
// lines kept, the lines it writes afterwards following them (no gap of NUL bytes), nothing of the
// second in it.
TEST_F(LauncherProgramTest, ASecondStartLeavesTheRunningLaunchersTraceWhole)
{
    // The first's check stays unanswered while the second starts; it fails afterwards.
    service.server->route("/clientCheck/0388", HttpsTestServer::stalled(false));
    const std::unique_ptr<ChildProcess> first = start();
    ASSERT_TRUE(first->started()) << first->error();
    waitForChecks(*first, 1);
    const std::string early = waitForTrace("checking for updates at ");
    ASSERT_NE(early.find("checking for updates at "), std::string::npos) << early;

    const std::unique_ptr<ChildProcess> second = start();
    ASSERT_TRUE(second->started()) << second->error();
    for (int i = 0; i < 1200 && second->running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(second->running()) << "the second start leaves at once";
    EXPECT_EQ(service.server->requests().size(), 1u) << "only the first asked";
    EXPECT_TRUE(first->running());

    const std::string trace = waitForTrace("failed: Unable to check for updates.");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\0'), 0) << "NUL bytes in the trace";
    EXPECT_EQ(trace.rfind(early, 0), 0u) << "the early lines kept, first:\n" << trace;
    EXPECT_NE(trace.find("failed: Unable to check for updates.", early.size()), std::string::npos)
        << "the later lines follow them:\n" << trace;
    EXPECT_EQ(trace.find("another launcher is running"), std::string::npos) << trace;
}

// The trace is the user's alone, whatever the umask, and is made anew in place of whatever is
// there: a link planted as launcher.log is removed, its target left as it was.
TEST_F(LauncherProgramTest, TheTraceIsMadePrivateInPlaceOfWhatIsThere)
{
    struct Case {
        const char* name;
        bool plantLink;
        bool oldTrace; // one left open to all by an earlier start
    };
    for (const Case c : {Case{"fresh", false, false}, Case{"planted link", true, false},
             Case{"old trace", false, true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(stateFolder());
        fs::create_directories(stateFolder());
        fs::permissions(stateFolder(), fs::perms::owner_all);
        TempDir elsewhere;
        const fs::path target = elsewhere.write("target", "not the launcher's\n");
        if (c.plantLink)
            fs::create_symlink(target, traced());
        if (c.oldTrace) {
            std::ofstream(traced()) << "an earlier start\n";
            fs::permissions(traced(), fs::perms::all);
        }

        const mode_t previousMask = ::umask(0);
        const std::unique_ptr<ChildProcess> launcher = start();
        ::umask(previousMask);
        ASSERT_TRUE(launcher->started()) << launcher->error();
        const std::string trace = waitForTrace("failed: Error checking for updates.");
        launcher->stop();

        EXPECT_NE(trace.find("failed: Error checking for updates."), std::string::npos) << trace;
        EXPECT_EQ(trace.find("an earlier start"), std::string::npos) << trace;
        struct stat info {};
        ASSERT_EQ(::lstat(traced().c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "a file of its own, not the link";
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        std::ifstream targetFile(target);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(targetFile)), std::istreambuf_iterator<char>()),
            "not the launcher's\n");
    }
}

} // namespace launcherProgramTest
} // namespace vx::test
