// The client program as a player runs it on an X server (Xvfb, no window manager), driven by input
// alone through the X server's test extension: "--map outpost" played to turn editing by the
// pointer, a unit selected by a click (its ring turning), then F12 to a window, the window resized
// from outside smaller and then larger than it was, and F12 both ways again. The program runs on
// through all of it, its window at each size the X server gives it, and nothing the game asked of
// the X server was refused.
#include "support/ChildProcess.h"
#include "support/ClientProgram.h"
#include "support/TempDir.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vx::test {
namespace resizePlayThroughXvfbTest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The ctest entry's screen, and places on it where the game's full-screen layouts put them.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 1024;
struct Place {
    int x;
    int y;
};
constexpr Place titleClose{815, 662};
constexpr Place deckSelect{939, 342};
constexpr Place deckSubmit{742, 561};
constexpr Place missionClose{815, 662};
// A pixel of the order menu's Submit button, beside its label: green only in turn editing.
constexpr Place orderSubmit{1170, 830};
// The player's headquarters once Space has brought the camera to it.
constexpr Place headquarters{637, 830};

// The X server as another client sees it, with its test extension's fake input (loaded by name:
// the extension's library is there wherever the X server runs, its headers need not be).
class XServer {
public:
    XServer()
    {
        display_ = XOpenDisplay(nullptr);
        xtest_ = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (xtest_) {
            motion_ = reinterpret_cast<Motion>(dlsym(xtest_, "XTestFakeMotionEvent"));
            button_ = reinterpret_cast<Button>(dlsym(xtest_, "XTestFakeButtonEvent"));
            key_ = reinterpret_cast<Key>(dlsym(xtest_, "XTestFakeKeyEvent"));
        }
    }
    ~XServer()
    {
        if (display_)
            XCloseDisplay(display_);
        if (xtest_)
            dlclose(xtest_);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ready() const { return display_ && motion_ && button_ && key_; }

    void click(Place at)
    {
        motion_(display_, -1, at.x, at.y, 0);
        XFlush(display_);
        std::this_thread::sleep_for(200ms);
        for (const int down : {1, 0}) {
            button_(display_, 1, down, 0);
            XFlush(display_);
            std::this_thread::sleep_for(100ms);
        }
    }
    void press(const char* keyName)
    {
        const unsigned int code = XKeysymToKeycode(display_, XStringToKeysym(keyName));
        for (const int down : {1, 0}) {
            key_(display_, code, down, 0);
            XFlush(display_);
            std::this_thread::sleep_for(100ms);
        }
    }
    // The game's window: the shown top-level window whose title begins with Vantorix.
    std::optional<::Window> gameWindow()
    {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        std::optional<::Window> found;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
            return found;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            char* name = nullptr;
            if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
                XFetchName(display_, children[i], &name) && name) {
                if (std::string(name).rfind("Vantorix", 0) == 0)
                    found = children[i];
            }
            if (name)
                XFree(name);
        }
        if (children)
            XFree(children);
        return found;
    }
    std::pair<int, int> sizeOf(::Window window)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes))
            return {0, 0};
        return {attributes.width, attributes.height};
    }
    // The window resized by this client, as a window manager does it.
    void resize(::Window window, int width, int height)
    {
        XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(display_, False);
    }
    // One screen pixel's red, green and blue.
    std::optional<std::array<int, 3>> pixel(Place at)
    {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return std::nullopt;
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return std::array<int, 3>{static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
                                  static_cast<int>(value & 0xff)};
    }

private:
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned int, int, unsigned long);
    using Key = int (*)(Display*, unsigned int, int, unsigned long);
    Display* display_ = nullptr;
    void* xtest_ = nullptr;
    Motion motion_ = nullptr;
    Button button_ = nullptr;
    Key key_ = nullptr;
};

// Waits, bounded, until the condition holds; false when the time ran out first.
bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(250ms);
    }
    return condition();
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResizePlayThroughXvfbTest, ARingTurnsThroughF12AndAWindowShrunkThenGrownAndTheGameRunsOn)
{
    if (!std::getenv("VX_XVFB"))
        GTEST_SKIP() << "runs under xvfb-run only";
    XServer x;
    ASSERT_TRUE(x.ready()) << "no X display or no test extension";
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    const fs::path trace = here / "trace.txt";
    ChildProcess game(clientProgram(), {"--map", "outpost", "--trace", trace.string()},
                      {{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", here.string()},
                       {"XDG_CONFIG_HOME", (here / "config").string()}, {"XDG_CACHE_HOME", (here / "cache").string()},
                       {"XDG_DATA_HOME", (here / "data").string()}});
    ASSERT_TRUE(game.started()) << game.error();
    const auto traced = [&] { return readFile(trace); };

    // Full screen at first (a first start), up to turn editing by the pointer; each click once
    // the trace says its page is up, again while the page it leads to does not come.
    std::optional<::Window> window;
    ASSERT_TRUE(waitFor([&] { return (window = x.gameWindow()).has_value(); }, 120s)) << traced();
    ASSERT_TRUE(waitFor([&] { return x.sizeOf(*window) == std::make_pair(screenWidth, screenHeight); }, 60s));
    const auto says = [&](const char* line) { return traced().find(line) != std::string::npos; };
    // A page's clicks, in turn, until the trace says what they lead to; a click that came before
    // its page was drawn is made again. A question the page asks (an empty deck) is answered by
    // Enter, as the player may.
    struct Stage {
        const char* upWhen;
        std::vector<Place> clicks;
        const char* doneWhen;
    };
    const Stage stages[] = {
        {"client state change: loading --> unknown", {titleClose}, "--> editDeck"},
        {"pushing deck selector", {deckSelect, deckSubmit}, "submitting turn"},
        // The turn's playback ends in a dialog the player closes.
        {"submitting turn", {missionClose}, "--> editTurn"},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.doneWhen);
        ASSERT_TRUE(waitFor([&] { return says(stage.upWhen) || !game.running(); }, 180s)) << traced();
        const auto done = [&] { return says(stage.doneWhen) || !game.running(); };
        ASSERT_TRUE(waitFor(
            [&] {
                for (const Place click : stage.clicks) {
                    std::this_thread::sleep_for(3s);
                    x.click(click);
                }
                if (waitFor(done, 10s))
                    return true;
                x.press("Return");
                return waitFor(done, 5s);
            },
            180s))
            << traced();
        ASSERT_TRUE(game.running()) << traced();
    }
    // The next turn's dialog closes by itself.
    const auto editing = [&] {
        const auto rgb = x.pixel(orderSubmit);
        return rgb && (*rgb)[1] > (*rgb)[0] + 30 && (*rgb)[1] > (*rgb)[2] + 10;
    };
    ASSERT_TRUE(waitFor(editing, 60s)) << traced();
    std::this_thread::sleep_for(8s);

    // The headquarters brought into view and selected: its ring turns from here on.
    x.press("space");
    std::this_thread::sleep_for(3s);
    x.click(headquarters);
    ASSERT_TRUE(waitFor([&] { return says("selected unit") || !game.running(); }, 30s)) << traced();
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(game.running()) << traced();

    // F12 to a window, which then shrinks and grows past its first size, and F12 both ways.
    x.press("F12");
    ASSERT_TRUE(waitFor([&] { return x.sizeOf(*window).first < screenWidth; }, 30s)) << traced();
    struct Change {
        const char* what;
        std::function<void()> act;
        std::pair<int, int> size;
    };
    const std::vector<Change> changes{
        {"shrunk", [&] { x.resize(*window, 800, 600); }, {800, 600}},
        {"grown", [&] { x.resize(*window, 1200, 900); }, {1200, 900}},
        {"full screen", [&] { x.press("F12"); }, {screenWidth, screenHeight}},
        {"windowed", [&] { x.press("F12"); }, {1200, 900}},
        {"shrunk again", [&] { x.resize(*window, 640, 480); }, {640, 480}},
        {"grown past the screen's half", [&] { x.resize(*window, 1100, 1000); }, {1100, 1000}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.act();
        EXPECT_TRUE(waitFor([&] { return x.sizeOf(*window) == change.size; }, 30s));
        // Frames of the turning ring at the new size.
        std::this_thread::sleep_for(4s);
        ASSERT_TRUE(game.running()) << traced();
    }
    const std::string log = traced();
    EXPECT_EQ(log.find("X server refused"), std::string::npos) << log;
    game.stop();
}

} // namespace resizePlayThroughXvfbTest
} // namespace vx::test
