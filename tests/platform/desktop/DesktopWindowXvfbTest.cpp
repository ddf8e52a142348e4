// The main window's size on a real X server without a window manager (Xvfb), where nobody
// carries out a full-screen request: what the window reports and announces must be the size the
// server gives it, or the game lays out for a screen its window does not have.
#include "platform/Platform.h"
#include "platform/WindowEvent.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/OffscreenDesktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vx {
namespace {

using platform::Platform;
using platform::Rect;
using platform::WindowEvent;

// Run by ctest under xvfb-run on a 1280 x 1024 screen (VX_XVFB=1).
class DesktopWindowXvfbTest : public ::testing::Test {
protected:
    // An X server started without -noreset resets when its last client leaves, and a connection
    // asked for meanwhile is refused: one connection is held across the tests so that a window
    // closed at one test's end and opened at the next's never finds the server resetting.
    static void SetUpTestSuite()
    {
        if (std::getenv("VX_XVFB"))
            keeper_ = XOpenDisplay(nullptr);
    }
    static void TearDownTestSuite()
    {
        if (keeper_)
            XCloseDisplay(keeper_);
        keeper_ = nullptr;
    }
    static inline Display* keeper_ = nullptr;

    void SetUp() override
    {
        if (!std::getenv("VX_XVFB"))
            GTEST_SKIP() << "runs under xvfb-run only";
        const std::string why = test::selectDesktop("x11");
        ASSERT_TRUE(why.empty()) << why;
    }
    void TearDown() override { Platform::select(platform::Backend::Headless); }

    static platform::Window& window() { return Platform::instance().window(); }

    // The window's size as the X server has it.
    static std::pair<int, int> serverSize()
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_Window* sdlWindow = dynamic_cast<platform::DesktopWindow&>(window()).sdlWindow();
        if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
            return {0, 0};
        XSync(info.info.x11.display, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
        return {attributes.width, attributes.height};
    }

    // The window's messages for a while (bounded): the size the last size change announced.
    static std::optional<std::pair<int, int>> announcedSize()
    {
        std::optional<std::pair<int, int>> size;
        for (int pass = 0; pass < 30; ++pass) {
            while (const std::optional<WindowEvent> event = window().nextEvent())
                if (event->kind == WindowEvent::Kind::SizeChanged)
                    size = std::make_pair(event->width, event->height);
            SDL_Delay(10);
        }
        return size;
    }
};

TEST_F(DesktopWindowXvfbTest, TheFullScreenSwitchGivesTheWindowTheSizeItReportsAndAnnounces)
{
    const Rect windowed{40, 40, 1240, 740};
    ASSERT_TRUE(window().open("Vantorix", platform::Window::Style::Decorated, windowed)) << window().error();
    window().show();
    announcedSize();
    const Rect screen = window().screenRect();
    ASSERT_EQ(screen.width(), 1280);
    ASSERT_EQ(screen.height(), 1024);

    // As F12 switches: the style, then the place (which a full-screen window keeps its own).
    struct Step {
        const char* what;
        platform::Window::Style style;
        Rect place;
        std::pair<int, int> size;
    };
    for (const Step& step : {Step{"full screen", platform::Window::Style::Borderless, {0, 0, 1280, 1024}, {1280, 1024}},
             Step{"windowed", platform::Window::Style::Decorated, windowed, {1200, 700}},
             Step{"full screen again", platform::Window::Style::Borderless, {0, 0, 1280, 1024}, {1280, 1024}}}) {
        SCOPED_TRACE(step.what);
        window().setStyle(step.style);
        window().place(step.place);
        const std::optional<std::pair<int, int>> announced = announcedSize();
        EXPECT_EQ(serverSize(), step.size);
        ASSERT_TRUE(announced.has_value());
        EXPECT_EQ(*announced, step.size);
        const Rect client = window().clientRect();
        EXPECT_EQ(std::make_pair(client.width(), client.height()), step.size);
    }
}

// Without a window manager the minimum size is no hint anybody reads: another client's resize
// below it is put back, and the game is never told a size below it (nor reads one from the window).
TEST_F(DesktopWindowXvfbTest, AResizeBelowTheMinimumIsPutBackAndNeverAnnounced)
{
    ASSERT_TRUE(window().open("Vantorix", platform::Window::Style::Decorated, {40, 40, 840, 640})) << window().error();
    window().keepMinimumSize(640, 480);
    window().show();
    announcedSize();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* sdlWindow = dynamic_cast<platform::DesktopWindow&>(window()).sdlWindow();
    ASSERT_TRUE(SDL_GetWindowWMInfo(sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11);

    struct Case {
        const char* name;
        int width;
        int height;
        std::pair<int, int> held;
    };
    for (const Case& c : {Case{"both sides", 500, 400, {640, 480}}, Case{"the width", 500, 700, {640, 700}},
             Case{"the height", 900, 300, {900, 480}}}) {
        SCOPED_TRACE(c.name);
        Display* outside = XOpenDisplay(nullptr);
        ASSERT_NE(outside, nullptr);
        XResizeWindow(outside, info.info.x11.window, static_cast<unsigned>(c.width), static_cast<unsigned>(c.height));
        XSync(outside, False);
        XCloseDisplay(outside);
        // Every size announced on the way, and the window's own answer after each.
        std::vector<std::pair<int, int>> announced;
        for (int pass = 0; pass < 100 && (announced.empty() || serverSize() != c.held); ++pass) {
            while (const std::optional<WindowEvent> event = window().nextEvent()) {
                if (event->kind != WindowEvent::Kind::SizeChanged)
                    continue;
                announced.emplace_back(event->width, event->height);
                const Rect client = window().clientRect();
                EXPECT_GE(client.width(), 640);
                EXPECT_GE(client.height(), 480);
            }
            SDL_Delay(10);
        }
        ASSERT_FALSE(announced.empty());
        for (const auto& [width, height] : announced) {
            EXPECT_GE(width, 640);
            EXPECT_GE(height, 480);
        }
        EXPECT_EQ(serverSize(), c.held);
        const Rect client = window().clientRect();
        EXPECT_EQ(std::make_pair(client.width(), client.height()), c.held);
    }
}

// The desktop backend's start-up, as the program's main selects it: a request the X server refuses
// (here a map of a window already destroyed) no longer ends the program. It is kept as the
// window's problem, once, for the game to trace.
TEST_F(DesktopWindowXvfbTest, ARequestTheXServerRefusesIsKeptForTheTraceAndTheProgramGoesOn)
{
    ASSERT_TRUE(window().open("Vantorix", platform::Window::Style::Decorated, {40, 40, 640, 480})) << window().error();
    window().show();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* sdlWindow = dynamic_cast<platform::DesktopWindow&>(window()).sdlWindow();
    ASSERT_TRUE(SDL_GetWindowWMInfo(sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    XMapWindow(display, gone);
    XSync(display, False);

    const std::vector<std::string> problems = window().takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("BadWindow"), std::string::npos) << problems[0];
    EXPECT_TRUE(window().takeProblems().empty());
    // The window still answers.
    window().place({40, 40, 520, 400});
    announcedSize();
    EXPECT_EQ(serverSize(), std::make_pair(480, 360));
}

} // namespace
} // namespace vx
