// The client program's boxes on an X server that can show them (an X server of the test's own,
// with a font made for the test, which the box needs), and its ends: a start-up failure's box
// waits for a click, and a stop signal ends the program with status 1 all the same, and the box
// with it, even when it came before the box was up; the game's window destroyed by another client
// is said in a box on the screen whose OK ends the program with status 1; the connection to the X
// server killed ends it in the game's own words.
#include "support/ChildProcess.h"
#include "support/ClientProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/XServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {
namespace startUpFailureBoxTest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* xServer = "/usr/bin/Xvfb";

// A bitmap font in a folder of its own, under the names the box asks the X server for: every
// printable character a filled cell.
void writeFont(const fs::path& folder)
{
    fs::create_directories(folder);
    std::ofstream font(folder / "box.bdf");
    font << "STARTFONT 2.1\nFONT -vx-box-medium-r-normal--13-120-75-75-c-80-iso10646-1\nSIZE 12 75 75\n"
            "FONTBOUNDINGBOX 8 13 0 -2\nSTARTPROPERTIES 3\nFONT_ASCENT 11\nFONT_DESCENT 2\nDEFAULT_CHAR 32\n"
            "ENDPROPERTIES\nCHARS 95\n";
    for (int c = 32; c < 127; ++c) {
        font << "STARTCHAR c" << c << "\nENCODING " << c << "\nSWIDTH 666 0\nDWIDTH 8 0\nBBX 8 13 0 -2\nBITMAP\n";
        for (int row = 0; row < 13; ++row)
            font << "FF\n";
        font << "ENDCHAR\n";
    }
    font << "ENDFONT\n";
    std::ofstream(folder / "fonts.dir") << "2\nbox.bdf -vx-box-medium-r-normal--13-120-75-75-c-80-iso10646-1\n"
                                           "box.bdf -vx-box-medium-r-normal--13-120-75-75-c-80-iso8859-1\n";
}

// Whether the trace file holds the text.
bool traced(const fs::path& trace, const std::string& text)
{
    std::ifstream file(trace);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
}

// Whether the process has a handler of its own for the signal (the kernel's record of it): a
// signal sent before that would end it the system's way, before the program could keep it.
bool catches(pid_t process, int signal)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1u) != 0;
    return false;
}

// The top-level window shown with the title, if any.
std::optional<::Window> shownWindow(Display* display, const std::string& title)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::optional<::Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        XTextProperty name{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            XGetWMName(display, children[i], &name) && name.value &&
            std::string(reinterpret_cast<const char*>(name.value), name.nitems).rfind(title, 0) == 0)
            found = children[i];
        if (name.value)
            XFree(name.value);
    }
    if (children)
        XFree(children);
    return found;
}

// An X server of the test's own, 800 x 600, with the box's font, and the game started on it.
class StartUpFailureBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(xServer))
            GTEST_SKIP() << "no X server to show the box on";
        here_ = fs::canonical(folder_.path());
        writeFont(here_ / "fonts");
        // The X server says its display's number once it takes clients.
        server_ = std::make_unique<ChildProcess>(xServer,
            std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp", "-fp",
                "built-ins," + (here_ / "fonts").string(), "-screen", "0", "800x600x24"},
            std::map<std::string, std::string>{});
        ASSERT_TRUE(server_->started()) << server_->error();
        const std::optional<std::string> number = server_->readLine(30s);
        ASSERT_TRUE(number && !number->empty()) << "the X server did not start";
        displayName_ = ":" + *number;
        display_ = XOpenDisplay(displayName_.c_str());
        ASSERT_NE(display_, nullptr) << displayName_;
        // The game's windows come and go while the test looks at them: a window gone between two
        // questions is no failure of the test's.
        previousHandler_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override
    {
        if (display_) {
            XCloseDisplay(display_);
            XSetErrorHandler(previousHandler_);
        }
    }

    // What the game said on standard error, up to its end (bounded).
    static std::string saidUntilTheEnd(ChildProcess& game)
    {
        std::string said;
        for (int line = 0; line < 200; ++line) {
            const std::optional<std::string> next = game.readLine(100ms);
            if (!next)
                break;
            said += *next + "\n";
        }
        return said;
    }

    // The game, with a home of its own for each run; its standard error is read.
    std::unique_ptr<ChildProcess> startGame(
        const std::string& run, std::vector<std::string> arguments, const std::string& audioDriver = "dummy")
    {
        const fs::path home = here_ / ("home-" + run);
        return std::make_unique<ChildProcess>(clientProgram(), std::move(arguments),
            std::map<std::string, std::string>{{"DISPLAY", displayName_}, {"SDL_VIDEODRIVER", "x11"},
                {"SDL_AUDIODRIVER", audioDriver}, {"HOME", home.string()}, {"XDG_CONFIG_HOME", (home / "config").string()},
                {"XDG_CACHE_HOME", (home / "cache").string()}, {"XDG_DATA_HOME", (home / "data").string()}},
            2);
    }

    Display* display_ = nullptr;
    std::string displayName_;
    fs::path here_;

private:
    XErrorHandler previousHandler_ = nullptr;
    TempDir folder_;
    std::unique_ptr<ChildProcess> server_;
};

TEST_F(StartUpFailureBoxTest, AStopSignalEndsTheProgramWithStatus1WhileItsBoxWaits)
{
    Display* display = display_;
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        const std::unique_ptr<ChildProcess> started = startGame(std::to_string(stop), {"--map", "nosuchmap"});
        ChildProcess& game = *started;
        ASSERT_TRUE(game.started()) << game.error();
        std::string told;
        ASSERT_TRUE(waitFor(
            [&] {
                const std::optional<std::string> line = game.readLine(100ms);
                if (line && line->rfind("Vantorix: ", 0) == 0)
                    told = *line;
                return !told.empty() || !game.running();
            },
            180s, 100ms));
        EXPECT_EQ(told, "Vantorix: the map nosuchmap was not found or could not be read");
        ASSERT_TRUE(waitFor([&] { return shownWindow(display, "Vantorix Error").has_value(); }, 60s, 100ms))
            << "the box did not come up; the program " << (game.running() ? "runs on" : "has ended");
        // The box waits for its click; it is still up a moment later.
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(game.running());

        game.signal(stop);
        EXPECT_TRUE(waitFor([&] { return !game.running(); }, 20s, 100ms)) << "still running with its box up";
        EXPECT_EQ(game.exitCode().value_or(-1), 1) << "ended by the signal itself, or not at all";
        EXPECT_TRUE(waitFor([&] { return !shownWindow(display, "Vantorix Error").has_value(); }, 20s, 100ms)) << "the box outlived the program";
    }
}

// A stop signal that comes while the window is still being made, after it is up but before a
// start-up failure's box, or while the game runs, is kept: the program ends with the same status
// as when it ends a waiting box (one rule), no box waits for a click, and standard error holds at
// most the start-up failure's one line.
TEST_F(StartUpFailureBoxTest, AStopSignalAtAnyTimeEndsTheProgramWithStatus1)
{
    enum class When { HalfASecondAfterTheStart, OnceTheWindowIsUp, WhileTheGameRuns };
    struct Case {
        const char* name;
        int stop;
        When when;
    };
    for (const Case c : {Case{"SIGTERM half a second after the start", SIGTERM, When::HalfASecondAfterTheStart},
             Case{"SIGINT half a second after the start", SIGINT, When::HalfASecondAfterTheStart},
             Case{"SIGTERM once the window is up", SIGTERM, When::OnceTheWindowIsUp},
             Case{"SIGTERM while the game runs", SIGTERM, When::WhileTheGameRuns},
             Case{"SIGINT while the game runs", SIGINT, When::WhileTheGameRuns}}) {
        SCOPED_TRACE(c.name);
        const std::string run = "signal-" + std::to_string(c.stop) + "-" + std::to_string(static_cast<int>(c.when));
        const fs::path trace = here_ / (run + ".log");
        // Only the game that runs has a map it can read.
        std::vector<std::string> arguments{"--trace", trace.string()};
        if (c.when != When::WhileTheGameRuns)
            arguments.insert(arguments.end(), {"--map", "nosuchmap"});
        // The game that runs opens the system's own sound library, which speaks on standard error
        // where it finds no sound card (as on a machine without one, and here).
        const std::unique_ptr<ChildProcess> started =
            startGame(run, arguments, c.when == When::WhileTheGameRuns ? "alsa" : "dummy");
        ChildProcess& game = *started;
        ASSERT_TRUE(game.started()) << game.error();
        switch (c.when) {
        case When::HalfASecondAfterTheStart:
            std::this_thread::sleep_for(500ms);
            // On a loaded machine the program may take longer to reach its own code.
            ASSERT_TRUE(waitFor([&] { return catches(game.pid(), c.stop) || !game.running(); }, 60s, 20ms));
            break;
        case When::OnceTheWindowIsUp:
            ASSERT_TRUE(waitFor([&] { return shownWindow(display_, "Vantorix Build").has_value() || !game.running(); },
                180s, 20ms));
            break;
        case When::WhileTheGameRuns:
            ASSERT_TRUE(waitFor([&] { return traced(trace, "client state change") || !game.running(); }, 180s, 100ms));
            break;
        }
        ASSERT_FALSE(shownWindow(display_, "Vantorix Error").has_value()) << "the box came before the signal";
        game.signal(c.stop);
        bool boxSeen = false;
        EXPECT_TRUE(waitFor(
            [&] {
                boxSeen = boxSeen || shownWindow(display_, "Vantorix Error").has_value();
                return !game.running();
            },
            180s, 100ms))
            << "still running: the signal was lost";
        const std::string said = saidUntilTheEnd(game);
        EXPECT_EQ(game.exitCode().value_or(-1), 1) << "ended by the signal itself, or not at all\n" << said;
        EXPECT_FALSE(boxSeen) << "the box came after the signal";
        // A start-up failure is said in one line, whether its box was to come or not; the game
        // that runs says nothing.
        const std::string failureLine = "Vantorix: the map nosuchmap was not found or could not be read\n";
        if (c.when == When::WhileTheGameRuns)
            EXPECT_EQ(said, "");
        else
            EXPECT_TRUE(said.empty() || said == failureLine) << said;
        game.stop();
    }
}

// The game's own window, on the login page, destroyed by another client: the game says it can no
// longer draw in a box placed on the screen (not by the dead window), and its Return ends the
// program with status 1.
TEST_F(StartUpFailureBoxTest, TheGamesWindowDestroyedFromOutsideIsSaidInABoxOnTheScreenWhoseReturnEndsTheProgram)
{
    const fs::path trace = here_ / "gone.log";
    const std::unique_ptr<ChildProcess> started = startGame("gone", {"--trace", trace.string()});
    ChildProcess& game = *started;
    ASSERT_TRUE(game.started()) << game.error();
    // The start-up done: the login page's frames run.
    ASSERT_TRUE(waitFor([&] { return traced(trace, "client state change") || !game.running(); }, 180s, 100ms));
    std::optional<::Window> window;
    ASSERT_TRUE(waitFor([&] { return (window = shownWindow(display_, "Vantorix Build")).has_value(); }, 60s, 100ms));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(game.running());

    XDestroyWindow(display_, *window);
    XSync(display_, False);
    std::optional<::Window> box;
    ASSERT_TRUE(waitFor([&] { return (box = shownWindow(display_, "Vantorix Error")).has_value() || !game.running(); },
        60s, 100ms));
    ASSERT_TRUE(box.has_value()) << "no box; the program " << (game.running() ? "runs on" : "has ended");
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display_, *box, &attributes));
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display_, *box, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + attributes.width, 800);
    EXPECT_LE(y + attributes.height, 600);
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(game.running()) << "the box waits for the player";

    // The pointer over the box: without a window manager the keys go where it is.
    const ScopedEnv onThisServer("DISPLAY", displayName_);
    XServer input;
    ASSERT_TRUE(input.ready());
    const auto fakeInput = [&] {
        input.click({x + attributes.width / 2, y + 4});
        input.press("Return");
    };
    fakeInput();
    EXPECT_TRUE(waitFor(
        [&] {
            if (!game.running())
                return true;
            // A box shown again over the first is no end either: it is pressed once more.
            fakeInput();
            return false;
        },
        20s, 2s))
        << "still running after the box's Return";
    EXPECT_EQ(game.exitCode().value_or(-1), 1) << saidUntilTheEnd(game);
    game.stop();
}

// The game's connection to the X server killed (as the X server going away does): the game ends
// with its own words on standard error and in its trace, and status 1, not with Xlib's.
TEST_F(StartUpFailureBoxTest, TheConnectionToTheXServerKilledEndsTheGameInItsOwnWords)
{
    const fs::path trace = here_ / "killed.log";
    const std::unique_ptr<ChildProcess> started = startGame("killed", {"--trace", trace.string()});
    ChildProcess& game = *started;
    ASSERT_TRUE(game.started()) << game.error();
    std::optional<::Window> window;
    ASSERT_TRUE(waitFor([&] { return (window = shownWindow(display_, "Vantorix Build")).has_value() || !game.running(); },
        180s, 100ms));
    ASSERT_TRUE(window.has_value());
    XKillClient(display_, *window);
    XSync(display_, False);
    std::vector<std::string> said;
    EXPECT_TRUE(waitFor(
        [&] {
            while (const std::optional<std::string> line = game.readLine(50ms))
                said.push_back(*line);
            return !game.running();
        },
        60s, 100ms));
    while (const std::optional<std::string> line = game.readLine(50ms))
        said.push_back(*line);
    EXPECT_EQ(game.exitCode().value_or(-1), 1);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Vantorix: the connection to the X server was lost; the game ends");
    EXPECT_TRUE(traced(trace, "the connection to the X server was lost; the game ends"));
}

} // namespace startUpFailureBoxTest
} // namespace vx::test
