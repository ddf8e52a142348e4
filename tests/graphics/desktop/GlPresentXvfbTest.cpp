// On a real X server (Xvfb), whose GLX swap promises nothing about the back buffer afterwards: a
// present that keeps the frame copies it to the window in place of the swap, so the window shows
// the frame and the back buffer still holds it, for a frame drawn over it only where it changed.
#include "platform/Platform.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/DrawingTest.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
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

} // namespace glPresentXvfbTest
} // namespace vx::platform
