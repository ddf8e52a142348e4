// The client program's start-up failure on an X server that can show its box (an X server of the
// test's own, with a font made for the test, which the box needs): the box waits for a click, and
// a stop signal ends the program with status 1 all the same, and the box with it.
#include "support/ChildProcess.h"
#include "support/ClientProgram.h"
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

// Whether a shown top-level window of the display carries the title.
bool windowShown(Display* display, const std::string& title)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        // The box names itself in UTF-8, which XFetchName does not read: the property's bytes.
        XWindowAttributes attributes{};
        XTextProperty name{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            XGetWMName(display, children[i], &name) && name.value)
            found = title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
        if (name.value)
            XFree(name.value);
    }
    if (children)
        XFree(children);
    return found;
}

TEST(StartUpFailureBoxTest, AStopSignalEndsTheProgramWithStatus1WhileItsBoxWaits)
{
    if (!fs::exists(xServer))
        GTEST_SKIP() << "no X server to show the box on";
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    writeFont(here / "fonts");
    // The X server says its display's number once it takes clients.
    ChildProcess server(xServer, {"-displayfd", "1", "-nolisten", "tcp", "-fp", "built-ins," + (here / "fonts").string(),
                                     "-screen", "0", "800x600x24"},
        {});
    ASSERT_TRUE(server.started()) << server.error();
    const std::optional<std::string> number = server.readLine(30s);
    ASSERT_TRUE(number && !number->empty()) << "the X server did not start";
    const std::string displayName = ":" + *number;
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(displayName.c_str()), &XCloseDisplay);
    ASSERT_NE(connection, nullptr) << displayName;
    Display* display = connection.get();

    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        const fs::path home = here / ("home" + std::to_string(stop));
        ChildProcess game(clientProgram(), {"--map", "nosuchmap"},
            {{"DISPLAY", displayName}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", home.string()},
                {"XDG_CONFIG_HOME", (home / "config").string()}, {"XDG_CACHE_HOME", (home / "cache").string()},
                {"XDG_DATA_HOME", (home / "data").string()}},
            2);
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
        ASSERT_TRUE(waitFor([&] { return windowShown(display, "Vantorix Error"); }, 60s, 100ms))
            << "the box did not come up; the program " << (game.running() ? "runs on" : "has ended");
        // The box waits for its click; it is still up a moment later.
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(game.running());

        game.signal(stop);
        EXPECT_TRUE(waitFor([&] { return !game.running(); }, 20s, 100ms)) << "still running with its box up";
        EXPECT_EQ(game.exitCode().value_or(-1), 1) << "ended by the signal itself, or not at all";
        EXPECT_TRUE(waitFor([&] { return !windowShown(display, "Vantorix Error"); }, 20s, 100ms)) << "the box outlived the program";
    }
}

} // namespace startUpFailureBoxTest
} // namespace vx::test
