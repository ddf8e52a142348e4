/*
 * Drives the launcher's splash window on an offscreen desktop and checks both directions of its
 * traffic. For output, pictures from the packed archive are decoded, composed with a status text,
 * shown, and read back pixel by pixel. For input, SDL events are pushed into the queue and must
 * come out of nextEvent() as splash events in the same order. The fixture selects the desktop and
 * opens the archive before a test creates its window, and destroys the window before switching the
 * backend.
 */
#include "support/PackedArchive.h"
#include "ArchiveBytes.h"
#include "SplashPicture.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "platform/Platform.h"
#include "support/ImageFiles.h"
#include "support/OffscreenDesktop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace vx;
using platform::ArgbImage;
using platform::Platform;
using platform::SplashEvent;
using launcher::archiveBytes;
using launcher::SplashPicture;

namespace launcherWindowTest {

// Pixels in the rectangle that are grey ink: equal channels, brighter than the black ground.
int greyInk(const ArgbImage& image, int left, int top, int right, int bottom)
{
    // The right and bottom edges are exclusive: (0, 256, 20, 272) covers x 0 to 19 and y 256 to
    // 271. A pixel 0xff808080 splits into 128, 128, 128 and counts; 0xff282828 gives 40 three
    // times and does not, since the limit is strict.
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint32_t p = image.pixel(x, y);
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (r == g && g == b && r > 40)
                ++count;
        }
    }
    return count;
}

// The launcher's window on SDL's offscreen driver, read back from its window surface.
class LauncherWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is, with
        // window null.
        if (const std::string why = test::selectOffscreenDesktop(); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_TRUE(ArchiveManager::instance()->archive().open(vx::test::packedArchive()));
    }
    void TearDown() override
    {
        // The window goes while the backend that created it is still selected.
        window.reset();
        Trace::instance()->resetChannels();
        Platform::select(platform::Backend::Headless);
    }

    std::unique_ptr<platform::SplashWindow> window;
};

TEST_F(LauncherWindowTest, ThePictureFillsTheWindowAndTheStatusLineIsGreyOnBlack)
{
    // The picture has 275 rows and the window 272, so the comparisons below stay within rows that
    // both have.
    const ArgbImage splash = SplashPicture::decode(archiveBytes(ArchiveManager::Root, "launcher/splash.png"));
    ASSERT_EQ(splash.width(), 512);
    ASSERT_EQ(splash.height(), 275);
    const ArgbImage icon = SplashPicture::decode(archiveBytes(ArchiveManager::Root, "launcher/icon.png"));
    ASSERT_GT(icon.width(), 0);
    auto font = SplashPicture::statusFont();
    ASSERT_TRUE(font);
    const SplashPicture picture(splash, font);

    window = Platform::instance().createSplashWindow();
    ASSERT_TRUE(window->open("Vantorix Launcher", 512, 272, icon, 500)) << window->error();
    EXPECT_FALSE(window->borderless()) << "the offscreen screen is larger than the window";
    EXPECT_EQ(window->clientPlacement().width(), 512);
    EXPECT_EQ(window->clientPlacement().height(), 272);

    window->show(picture.compose(""));
    ArgbImage shown = window->contents();
    ASSERT_EQ(shown.width(), 512);
    ASSERT_EQ(shown.height(), 272);
    // The window's pixels are opaque, so the alpha byte of the source is forced to 255 before
    // comparing: 0x00123456 becomes 0xff123456.
    EXPECT_EQ(shown.pixel(10, 10), splash.pixel(10, 10) | 0xff000000u);
    EXPECT_EQ(greyInk(shown, 0, 256, 512, 272), 0) << "no status, no ink";

    window->show(picture.compose("Checking for updates..."));
    shown = window->contents();
    test::saveTestPicture("launcher-checking", shown.width(), shown.height(), shown.pixels());
    EXPECT_EQ(shown.pixel(10, 10), splash.pixel(10, 10) | 0xff000000u);
    EXPECT_GT(greyInk(shown, 20, 256, 512, 272), 100) << "the status line";
    EXPECT_EQ(greyInk(shown, 0, 256, 20, 272), 0) << "the line starts at x 20";
    // A grid of 36 rows (0 to 245) by 103 columns (0 to 510) stands for the whole picture; it ends
    // above row 256, where the status line is looked for.
    for (int y = 0; y < 250; y += 7) {
        for (int x = 0; x < 512; x += 5)
            ASSERT_EQ(shown.pixel(x, y), splash.pixel(x, y) | 0xff000000u) << x << ", " << y;
    }
}

TEST_F(LauncherWindowTest, CloseRequestsClicksAndTicksArriveAsEvents)
{
    window = Platform::instance().createSplashWindow();
    ASSERT_TRUE(window->open("Vantorix Launcher", 512, 272, ArgbImage(), 100)) << window->error();
    // Opening the window queues an activation, taken here before the pushed events are read.
    EXPECT_EQ(window->nextEvent().kind, SplashEvent::Kind::Activated);

    // The SDL id is needed to address events to this window. It need not be 1 when an earlier test
    // in the same process had a window, so ids up to 15 are tried.
    SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
    for (Uint32 id = 1; !sdlWindow && id < 16; ++id)
        sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    const Uint32 id = SDL_GetWindowID(sdlWindow);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = id;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = id;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = id;
    event.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&event);
    // The event is not cleared this time: button down and up share one layout, so window id and
    // button carry over from the press.
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);

    std::vector<SplashEvent::Kind> seen;
    // Reads up to the first tick, which shows that the queue has run dry, or 20 events at most so
    // that a missing tick cannot loop forever. Further activations are left out because they are
    // not part of the order under test.
    for (int i = 0; i < 20 && (seen.empty() || seen.back() != SplashEvent::Kind::Tick); ++i) {
        const SplashEvent::Kind kind = window->nextEvent().kind;
        if (kind != SplashEvent::Kind::Activated)
            seen.push_back(kind);
    }
    // The second close request comes from the Escape key, and the right mouse button is reported
    // like any other press.
    EXPECT_EQ(seen, (std::vector<SplashEvent::Kind>{SplashEvent::Kind::CloseRequested, SplashEvent::Kind::CloseRequested,
                        SplashEvent::Kind::ButtonDown, SplashEvent::Kind::ButtonUp, SplashEvent::Kind::Tick}));
}

} // namespace launcherWindowTest
