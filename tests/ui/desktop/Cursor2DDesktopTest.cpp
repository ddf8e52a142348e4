/*
 * Loads a small generated cursor image through Cursor2D, applies it and asks SDL, and in one case
 * the X server, what came of it. The fixtures start the drawing device and write the image into a
 * data folder. Which test runs is decided at run time: one needs SDL's offscreen driver, the other
 * the VX_XVFB variable, and each skips itself elsewhere.
 */
#include "graphics/TextureLibrary.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/ImageFiles.h"
#include "ui/Cursor2D.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vx {
namespace cursor2DDesktopTest {

// The cursors of the bundled data, and one 32 x 32 image of our own: green with a black frame,
// pointing at its centre.
class CursorOnTheDesktop : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // looked for here.
        if (HasFatalFailure())
            return;
        std::vector<uint32_t> pixels(32 * 32, 0xff00ff00);
        // One step per edge: top row, bottom row, left column and right column.
        for (int i = 0; i < 32; ++i)
            pixels[static_cast<size_t>(i)] = pixels[static_cast<size_t>(31 * 32 + i)] =
                pixels[static_cast<size_t>(i * 32)] = pixels[static_cast<size_t>(i * 32 + 31)] = 0xff000000;
        data.write("cursors/target.bmp", test::encodeImage(test::ImageFormat::Bmp, 32, 32, pixels));
    }
    test::DataFolder data;
};

class Cursor2DDesktopTest : public CursorOnTheDesktop {};

TEST_F(Cursor2DDesktopTest, TheOffscreenDriverRefusesTheImageAndTheCursorIsShownAnyway)
{
    if (std::string(SDL_GetCurrentVideoDriver()) != "offscreen")
        GTEST_SKIP() << "only the offscreen driver refuses colour cursors";
    Cursor2D cursor;
    ASSERT_TRUE(cursor.load("target.bmp", 15, 15)) << trace();
    // Hidden first, so that the visible state checked below can only come from apply.
    SDL_ShowCursor(SDL_DISABLE);
    cursor.apply();
    EXPECT_NE(trace().find("error setting cursor"), std::string::npos) << trace();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// Run by ctest under xvfb-run (VX_XVFB=1, SDL_VIDEODRIVER=x11): a real X server, where SDL makes
// colour cursors and the server tells which image and hot spot it shows.
class Cursor2DXvfbTest : public CursorOnTheDesktop {
protected:
    void SetUp() override
    {
        // The skip returns before the base SetUp, so no device is started for it.
        if (!std::getenv("VX_XVFB"))
            GTEST_SKIP() << "runs under xvfb-run only";
        CursorOnTheDesktop::SetUp();
    }
};

TEST_F(Cursor2DXvfbTest, SdlShowsTheCursorWithItsHotSpot)
{
    ASSERT_EQ(std::string(SDL_GetCurrentVideoDriver()), "x11");
    auto& window = platform::Platform::instance().window();
    window.show();
    SDL_Window* sdlWindow = dynamic_cast<platform::DesktopWindow&>(window).sdlWindow();
    SDL_Cursor* before = SDL_GetCursor();

    Cursor2D cursor;
    // No extension here, while the other test gives one: both forms must find the file.
    ASSERT_TRUE(cursor.load("target", 15, 15)) << trace();
    cursor.apply();
    EXPECT_EQ(trace().find("error setting cursor"), std::string::npos) << trace();
    EXPECT_NE(SDL_GetCursor(), before);

    // The server shows a window's cursor while the pointer is over it.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x + 20, y + 20);
    XSync(display, False);
    XFixesCursorImage* shown = nullptr;
    // The cursor changes some time after the pointer moves, so this polls for up to about two
    // seconds while SDL handles its events. Each earlier image is freed, and the last one is kept
    // for the checks.
    for (int attempt = 0; attempt < 100; ++attempt) {
        SDL_PumpEvents();
        if (shown)
            XFree(shown);
        shown = XFixesGetCursorImage(display);
        if (shown && shown->width == 32 && shown->height == 32)
            break;
        SDL_Delay(20);
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 32);
    EXPECT_EQ(shown->height, 32);
    EXPECT_EQ(shown->xhot, 15);
    EXPECT_EQ(shown->yhot, 15);
    if (shown->width == 32 && shown->height == 32) {
        EXPECT_EQ(shown->pixels[0] & 0xff000000, 0u) << "the black frame is transparent";
        // The pixels are unsigned longs, possibly 64 bits wide, so the mask keeps the low 32.
        // Pixel (16, 16) lies inside the frame and must be opaque green.
        EXPECT_EQ(shown->pixels[16 * 32 + 16] & 0xffffffff, 0xff00ff00u);
    }
    XFree(shown);
    XCloseDisplay(display);
}

} // namespace cursor2DDesktopTest
} // namespace vx
