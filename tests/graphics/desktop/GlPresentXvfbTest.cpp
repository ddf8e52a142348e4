// On a real X server (Xvfb), whose GLX swap promises nothing about the back buffer afterwards: a
// present that keeps the frame copies it to the window in place of the swap, so the window shows
// the frame and the back buffer still holds it, for a frame drawn over it only where it changed.
#include "platform/Platform.h"
#include "graphics/Device.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/DrawingTest.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vx::platform {
namespace glPresentXvfbTest {

constexpr int side = 64;
constexpr uint32_t red = 0xffff0000, green = 0xff00ff00;

// Run by ctest under xvfb-run (VX_XVFB=1, SDL_VIDEODRIVER=x11): the game's own window and device,
// the window shown.
class GlPresentXvfbTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("VX_XVFB"))
            GTEST_SKIP() << "runs under xvfb-run only";
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        window = dynamic_cast<DesktopWindow&>(Platform::instance().window()).sdlWindow();
        ASSERT_NE(window, nullptr);
        Platform::instance().window().show();
    }

    // The window's pixels as the X server holds them (0xffRRGGBB, rows from the top), once they
    // are the expected colour at the given pixel, or after a bounded wait.
    std::vector<uint32_t> shown(int x, int y, uint32_t expected)
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        std::vector<uint32_t> pixels;
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
            return pixels;
        for (int attempt = 0; attempt < 50; ++attempt) {
            SDL_PumpEvents();
            XSync(info.info.x11.display, False);
            XImage* image =
                XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, side, side, AllPlanes, ZPixmap);
            if (image) {
                pixels.assign(static_cast<size_t>(side) * side, 0);
                for (int row = 0; row < side; ++row)
                    for (int column = 0; column < side; ++column)
                        pixels[static_cast<size_t>(row) * side + column] =
                            0xff000000u | static_cast<uint32_t>(XGetPixel(image, column, row) & 0xffffffu);
                XDestroyImage(image);
                if (pixels[static_cast<size_t>(y) * side + x] == expected)
                    break;
            }
            SDL_Delay(20);
        }
        return pixels;
    }
    std::vector<uint32_t> backBuffer()
    {
        std::vector<uint32_t> pixels;
        EXPECT_EQ(device().getBackBufferData(pixels), GraphicsResult::Ok);
        pixels.resize(static_cast<size_t>(side) * side);
        for (uint32_t& pixel : pixels)
            pixel |= 0xff000000u;
        return pixels;
    }
    // Red all over but for a green square from (16, 16) to (32, 32).
    static void expectSquare(const std::vector<uint32_t>& pixels, bool withSquare)
    {
        ASSERT_EQ(pixels.size(), static_cast<size_t>(side) * side);
        int wrong = 0;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const bool inside = withSquare && row >= 16 && row < 32 && column >= 16 && column < 32;
                wrong += pixels[static_cast<size_t>(row) * side + column] != (inside ? green : red);
            }
        EXPECT_EQ(wrong, 0);
    }

    SDL_Window* window = nullptr;
};

TEST_F(GlPresentXvfbTest, APresentKeepingTheFrameShowsItAndLeavesItInTheBackBuffer)
{
    GraphicsDevice& d = device();
    ASSERT_TRUE(d.canPresentKeepingBackBuffer());
    // The device's first frame at its size is shown whole: only a swap at that size gives the
    // window system's buffers the size a copy names.
    ASSERT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, red, 1.0f, 0), GraphicsResult::Ok);
    ASSERT_EQ(d.presentKeepingBackBuffer(), GraphicsResult::Ok);
    EXPECT_FALSE(d.backBufferHoldsPresentedFrame());
    ASSERT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, red, 1.0f, 0), GraphicsResult::Ok);
    ASSERT_EQ(d.presentKeepingBackBuffer(), GraphicsResult::Ok);
    EXPECT_TRUE(d.backBufferHoldsPresentedFrame());
    expectSquare(shown(0, 0, red), false);
    expectSquare(backBuffer(), false);

    // The next frame drawn only where it changed, over the frame left in the back buffer.
    ASSERT_EQ(d.setDrawRegion(Rect{16, 16, 32, 32}), GraphicsResult::Ok);
    ASSERT_EQ(d.clear(ClearFlags::Target, green, 1.0f, 0), GraphicsResult::Ok);
    ASSERT_EQ(d.setDrawRegion(std::nullopt), GraphicsResult::Ok);
    EXPECT_FALSE(d.backBufferHoldsPresentedFrame());
    ASSERT_EQ(d.presentKeepingBackBuffer(), GraphicsResult::Ok);
    EXPECT_TRUE(d.backBufferHoldsPresentedFrame());
    Image window;
    window.width = window.height = side;
    window.pixels = shown(20, 20, green);
    savePicture(window, "window");
    expectSquare(window.pixels, true);
    expectSquare(backBuffer(), true);

    // The swap promises nothing here: after it the back buffer is not counted on.
    ASSERT_EQ(d.present(), GraphicsResult::Ok);
    EXPECT_FALSE(d.backBufferHoldsPresentedFrame());
    expectSquare(shown(20, 20, green), true);
}

// The window resized from outside (as a window manager does), smaller and then larger than it was.
// Followed by the device (reset to each size, as the game follows the window), every frame is
// shown whole at the new size, by the copy to the window again. A change the device has not
// followed yet has the frame shown whole by the swap, the back buffer not counted on after it.
// The X server refuses none of it (a copy named a region the window system did not hold yet after
// a growth, and the window's buffers kept their old size until a swap).
TEST_F(GlPresentXvfbTest, ThroughSizeChangesEveryFrameIsShownWholeAndTheXServerRefusesNothing)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const auto windowPixels = [&](int width, int height) {
        std::vector<uint32_t> pixels;
        XSync(display, False);
        XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back(0xff000000u | static_cast<uint32_t>(XGetPixel(image, column, row) & 0xffffffu));
        XDestroyImage(image);
        return pixels;
    };
    const auto resizeFromOutside = [&](int width, int height) {
        Display* outside = XOpenDisplay(nullptr);
        ASSERT_NE(outside, nullptr);
        XResizeWindow(outside, info.info.x11.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XCloseDisplay(outside);
        int held[2] = {};
        for (int pass = 0; pass < 50 && (held[0] != width || held[1] != height); ++pass) {
            SDL_PumpEvents();
            SDL_Delay(10);
            SDL_GetWindowSize(window, &held[0], &held[1]);
        }
        ASSERT_EQ(held[0], width);
        ASSERT_EQ(held[1], height);
    };
    // Frames in turn red, green, red: each shown whole on the window, of the device's size.
    const auto showFrames = [&](bool kept) {
        GraphicsDevice& d = device();
        const int width = d.presentParameters().backBufferWidth;
        const int height = d.presentParameters().backBufferHeight;
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const uint32_t colour = frame == 1 ? green : red;
            ASSERT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, colour, 1.0f, 0), GraphicsResult::Ok);
            ASSERT_EQ(d.presentKeepingBackBuffer(), GraphicsResult::Ok);
            EXPECT_EQ(d.backBufferHoldsPresentedFrame(), kept);
            const std::vector<uint32_t> shownPixels = windowPixels(width, height);
            ASSERT_EQ(shownPixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
            EXPECT_EQ(std::count(shownPixels.begin(), shownPixels.end(), colour),
                      static_cast<std::ptrdiff_t>(shownPixels.size()));
        }
    };
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{48, 40}, Size{96, 80}, Size{40, 32}, Size{128, 96}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        resizeFromOutside(size.width, size.height);
        ASSERT_TRUE(Device::instance()->resetDevice(size.width, size.height,
                                                    device().presentParameters().backBufferFormat, false));
        ASSERT_TRUE(device().canPresentKeepingBackBuffer());
        showFrames(true);
        const std::vector<std::string> refused = Platform::instance().window().takeProblems();
        EXPECT_TRUE(refused.empty()) << refused.front();
    }
    // Grown again, the device not told yet.
    SCOPED_TRACE("not followed yet");
    resizeFromOutside(160, 120);
    showFrames(false);
    const std::vector<std::string> refused = Platform::instance().window().takeProblems();
    EXPECT_TRUE(refused.empty()) << refused.front();
}

} // namespace glPresentXvfbTest
} // namespace vx::platform
