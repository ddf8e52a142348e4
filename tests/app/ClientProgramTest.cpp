// The client program run as a player runs it, on SDL's offscreen driver with settings of its own:
// the exit code and the one line on standard error of each start-up failure, and the game's data
// found beside the program whatever folder it is started from.
#include "support/ChildProcess.h"
#include "support/ClientProgram.h"
#include "support/PackedArchive.h"
#include "support/ScreenBench.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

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
namespace {

namespace fs = std::filesystem;

// The paths are the test's own and hold no quote.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The program (or a link to it) where the test wants it, with the archive beside it or not.
fs::path placeProgram(const fs::path& folder)
{
    fs::create_directories(folder);
    const fs::path program = folder / "Vantorix";
    std::error_code failed;
    fs::create_hard_link(clientProgram(), program, failed);
    if (failed)
        fs::copy_file(clientProgram(), program);
    return program;
}

// One run of the program started from a folder; runs go on side by side until finish reads each.
class ProgramRun {
public:
    // `unset`: variables of the test's environment the program does not get.
    ProgramRun(const fs::path& program, const fs::path& folder, const std::vector<std::string>& arguments,
        const fs::path& home, const std::vector<std::string>& unset = {})
    {
        std::string command = "cd " + quoted(folder.string()) + " && env";
        for (const std::string& name : unset)
            command += " -u " + name;
        command += " " + quoted(program.string());
        for (const std::string& argument : arguments)
            command += " " + quoted(argument);
        // Standard error to the test, standard output dropped; then the exit code.
        command += " 2>&1 >/dev/null; echo \"exit $?\"";
        process_ = std::make_unique<ChildProcess>("/bin/sh", std::vector<std::string>{"-c", command},
            std::map<std::string, std::string>{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"},
                {"HOME", home.string()}, {"XDG_CONFIG_HOME", (home / "config").string()},
                {"XDG_CACHE_HOME", (home / "cache").string()}});
    }

    // Waits, bounded, for the end: the exit code (-1 when it did not come) and the lines of
    // standard error that the program itself wrote for the player (its trace goes there too).
    int finish(std::vector<std::string>& told)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::optional<std::string> line = process_->readLine(std::chrono::seconds(5));
            if (!line) {
                if (!process_->running())
                    break;
                continue;
            }
            if (line->rfind("exit ", 0) == 0)
                return std::stoi(line->substr(5));
            if (line->rfind("Vantorix: ", 0) == 0)
                told.push_back(*line);
            all_ += *line + "\n";
        }
        return -1;
    }
    const std::string& output() const { return all_; }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string all_;
};

// Standard error holds the failure's line and, once the window was up, the box's text (which
// the offscreen driver cannot show) and nothing else: the trace is not the player's to read.
TEST(ClientProgram, StartUpFailuresEndWith1AndOneLineOnStandardError)
{
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    std::ofstream(here / "damaged.bar") << std::string(4096, 'x');
    // Alone in a folder, with no archive beside it or above it.
    const fs::path lonely = placeProgram(here / "lonely" / "bin");
    struct Case {
        fs::path program;
        std::vector<std::string> arguments;
        std::string told;
        bool windowShown;
    };
    const std::vector<Case> cases{
        {clientProgram(), {"--map", "nosuchmap"}, "Vantorix: the map nosuchmap was not found or could not be read", true},
        {clientProgram(), {"--map", "duel"}, "Vantorix: the map duel has no computer player, so it is not played offline", true},
        {clientProgram(), {"--bar", "missing.bar"},
            "Vantorix: the archive " + (here / "missing.bar").string() + " cannot be read: file not found", true},
        {clientProgram(), {"--bar", "damaged.bar"}, "Vantorix: the archive " + (here / "damaged.bar").string() + " cannot be read: ", true},
        {lonely, {}, "Vantorix: the game's data was not found or could not be read in " + (here / "lonely").string(), true},
        // The card export shows no window.
        {clientProgram(), {"--writecards", "damaged.bar/cards"},
            "Vantorix: the cards could not be written into " + (here / "damaged.bar" / "cards").string(), false},
    };
    const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const Case& c : cases)
        // No display to show a box on for real, which would wait for a click.
        runs.push_back(
            std::make_unique<ProgramRun>(c.program, here, c.arguments, here / "home", noDisplay));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].told);
        std::vector<std::string> told;
        EXPECT_EQ(runs[i]->finish(told), 1) << runs[i]->output();
        ASSERT_EQ(told.size(), 1u) << runs[i]->output();
        EXPECT_EQ(told[0].substr(0, cases[i].told.size()), cases[i].told);
        // The window was up: the same reason in a box, whose text comes to standard error under
        // its caption.
        const std::string box
            = cases[i].windowShown ? "Vantorix Error: Vantorix could not start:\n" + told[0].substr(10) + "\n" : "";
        EXPECT_EQ(runs[i]->output(), told[0] + "\n" + box);
    }
}

// With the log in a file, standard error holds only what the player is told: no line of the
// start-up's own (the display modes come before the device). A map's name with control bytes
// reaches both the line and the box shown, not sent to the terminal.
TEST(ClientProgram, WithALogFileStandardErrorHoldsOnlyTheReasonWithItsControlBytesShown)
{
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    ProgramRun run(clientProgram(), here, {"--trace", "log.txt", "--map", "no\x1b[2Jsuch\amap"}, here / "home",
        {"DISPLAY", "WAYLAND_DISPLAY"});
    std::vector<std::string> told;
    EXPECT_EQ(run.finish(told), 1) << run.output();
    const std::string reason = "the map no\\x1b[2Jsuch\\x07map was not found or could not be read";
    EXPECT_EQ(run.output(), "Vantorix: " + reason + "\nVantorix Error: Vantorix could not start:\n" + reason + "\n");
    std::ifstream log(here / "log.txt");
    const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(logged.find("start-up failed: " + reason), std::string::npos) << logged;
    EXPECT_EQ(logged.find('\x1b'), std::string::npos) << "no control byte in the log";
}

// With no display and no video driver named, SDL would fall back on a driver that shows nothing
// and the game would run unseen for good: the program says why in one line and ends with 1.
TEST(ClientProgram, WithoutADisplayOrANamedDriverItSaysSoAndEnds)
{
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    const std::vector<std::string> noDisplay{"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    ProgramRun run(clientProgram(), here, {"--map", "outpost"}, here / "home", noDisplay);
    std::vector<std::string> told;
    EXPECT_EQ(run.finish(told), 1) << run.output();
    ASSERT_EQ(told.size(), 1u) << run.output();
    EXPECT_EQ(told[0].rfind("Vantorix: no display", 0), 0u) << told[0];
    EXPECT_EQ(run.output(), told[0] + "\n") << "nothing else on standard error";
}

// The help needs no window: it is printed where no video system can start (no display, no
// runtime folder), and nothing else is said.
TEST(ClientProgram, HelpIsPrintedWithoutTheVideoSystem)
{
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    const std::vector<std::string> noDisplay{"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    ProgramRun help(clientProgram(), here, {"--help"}, here / "home", noDisplay);
    std::vector<std::string> told;
    EXPECT_EQ(help.finish(told), 0) << help.output();
    EXPECT_EQ(help.output(), "") << "standard error";
}

// The program and its archive side by side, started from another folder: the data is found, and
// the card export lands in the folder named, relative to the folder started in.
TEST(ClientProgram, FindsTheArchiveBesideItselfFromAnyFolder)
{
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    const fs::path program = placeProgram(here / "game");
    fs::copy_file(packedArchive(), here / "game" / "Vantorix.bar");
    fs::create_directories(here / "elsewhere");
    ProgramRun run(program, here / "elsewhere", {"--writecards", "x"}, here / "home");
    std::vector<std::string> told;
    EXPECT_EQ(run.finish(told), 0) << run.output();
    EXPECT_EQ(run.output(), "") << "standard error";
    EXPECT_TRUE(fs::is_regular_file(here / "elsewhere" / "x" / "cards.xml")) << run.output();
    EXPECT_FALSE(fs::exists(here / "game" / "cards"));
}

// Logged in at start against a loopback server, as a player starts an online session: the
// server's replies that the client records for a developer go to the trace (the file "--trace"
// names), and the terminal gets none of them, nor any line of the trace.
TEST(ClientProgram, TheServersRepliesGoToTheTraceNotTheTerminal)
{
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    TestGameServer::Options options;
    options.credential = &ServerCertificates::shared().server;
    options.onRequest = [](GameSession& session, const GameRequest& request) {
        if (request.method == "Login")
            session.respondWith(request.reqid, benchLoginReply());
        else
            session.respondValue(request.reqid, 0);
    };
    TestGameServer server(std::move(options));
    fs::create_directories(here / "home" / "config" / "Vantorix");
    std::ofstream(here / "home" / "config" / "Vantorix" / "settings")
        << "serverHost\ttext\tlocalhost\nserverPort\tnumber\t" << server.port() << "\ncaFile\ttext\t"
        << ServerCertificates::shared().caFile << "\n";

    // Without and with a trace file, one after the other (one player's session at a time); the
    // program itself is the child (exec), both its outputs on the pipe the test reads.
    const std::map<std::string, std::string> environment{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"},
        {"HOME", (here / "home").string()}, {"XDG_CONFIG_HOME", (here / "home" / "config").string()},
        {"XDG_CACHE_HOME", (here / "home" / "cache").string()}};
    const std::string start = "cd " + quoted(here.string()) + " && exec " + quoted(clientProgram())
        + " --username ann --password -";
    size_t logins = 0;
    for (const std::string& extra : {std::string(), std::string(" --trace trace.log")}) {
        SCOPED_TRACE(extra.empty() ? "without a trace file" : "with a trace file");
        ChildProcess run("/bin/sh", {"-c", start + extra + " 2>&1"}, environment);
        run.sendAndClose("pw-Secret\n");
        ++logins;
        // Logged in, and the calls of the home screen answered for a while.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (server.requestsOf("Login").size() < logins && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(server.requestsOf("Login").size(), logins);
        std::this_thread::sleep_for(std::chrono::seconds(5));
        EXPECT_TRUE(run.running());
        std::string told;
        for (int i = 0; i < 200; ++i) {
            const std::optional<std::string> line = run.readLine(std::chrono::milliseconds(300));
            if (!line)
                break;
            told += *line + "\n";
        }
        EXPECT_EQ(told, "") << "the terminal";
        run.stop();
    }
    std::ifstream file(here / "trace.log");
    const std::string trace((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(trace.find("login successful"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("pw-Secret"), std::string::npos);
}

} // namespace
} // namespace vx::test
