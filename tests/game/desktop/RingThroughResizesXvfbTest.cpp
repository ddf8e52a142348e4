// A selected unit's turning ring on the X server's window (Xvfb), the game's own window and
// device, while the window changes size: from outside (as a window manager or the player's drag
// does), shrinking, growing, shrinking and then growing past its first size, and by F12 both
// ways. After each change the game follows as it does (the device reset to the window's size)
// and draws the ring turning: every frame, in the back buffer and on the window as the X server
// holds it, is the picture a whole redraw makes; the X server refuses nothing; and once the new
// size settles, the ring's frames are drawn over its region alone again.
#include "RingScene.h"
#include "WindowedSceneTest.h"

#include "brask/Camera.h"
#include "graphics/Device.h"
#include "graphics/VolatileManager.h"
#include "game/HexTerrain.h"
#include "platform/desktop/DesktopWindow.h"
#include "ui/Font.h"
#include "ui/TextControl.h"
#include "ui/WindowColor.h"
#include "world/HexMap.h"
#include "world/MapHex.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vx {
namespace ringThroughResizesXvfbTest {

// The Xvfb screen the ctest entry starts.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 1024;

struct Size {
    int width;
    int height;
};

// A change of the window: to a size from outside, or F12.
struct Step {
    enum class Kind { Resize, FullScreen, Windowed } kind;
    Size size{};
};
Step resize(int width, int height) { return {Step::Kind::Resize, {width, height}}; }
const Step fullScreen{Step::Kind::FullScreen};
const Step windowed{Step::Kind::Windowed};

// A few threads kept busy for as long as it lives: the machine loaded, as a player's may be, so
// that what the window shows between two of the game's requests stays there long enough to be seen.
class BusyThreads {
public:
    explicit BusyThreads(int count)
    {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                uint64_t spin = 0;
                while (!stop_.load(std::memory_order_relaxed))
                    spin = spin * 6364136223846793005u + 1;
                sink_.fetch_add(spin, std::memory_order_relaxed);
            });
    }
    ~BusyThreads()
    {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    BusyThreads(const BusyThreads&) = delete;
    BusyThreads& operator=(const BusyThreads&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> sink_{0};
    std::vector<std::thread> threads_;
};

// A window's pixels at a few places, read again and again by another client of the X server (its
// own connection, on a thread of its own) for as long as it lives: what the X server shows, at
// every moment, not only once the game's requests are done. Bounded in count.
class WindowWatcher {
public:
    WindowWatcher(::Window window, std::vector<std::pair<int, int>> places)
        : places_(std::move(places))
    {
        thread_ = std::thread([this, window] {
            Display* display = XOpenDisplay(nullptr);
            if (!display)
                return;
            constexpr size_t maxSeen = 20000;
            while (!stop_.load() && seen_.size() < maxSeen) {
                std::vector<uint32_t> colours;
                for (const auto& [x, y] : places_) {
                    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
                    colours.push_back(image ? 0xff000000u | static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xffffffu) : 0u);
                    if (image)
                        XDestroyImage(image);
                }
                seen_.push_back(std::move(colours));
            }
            XCloseDisplay(display);
        });
    }
    ~WindowWatcher() { stop(); }
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    // Stops watching; what was seen, in order, one colour per place.
    const std::vector<std::vector<uint32_t>>& stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return seen_;
    }

private:
    std::vector<std::pair<int, int>> places_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::vector<uint32_t>> seen_;
};

// A window's size changed from outside while the ring turns.
struct SizeChange {
    const char* name;
    Size from;
    Size to;
};
const SizeChange sizeChanges[] = {
    {"grown", {800, 600}, {1200, 900}},
    {"grown wider only", {640, 480}, {1000, 480}},
    {"shrunk", {1000, 750}, {600, 450}},
};

class RingThroughResizesXvfbTest : public test::WindowedSceneTest {
protected:
    RingThroughResizesXvfbTest() : WindowedSceneTest(640, 480) {}
    void SetUp() override
    {
        if (!std::getenv("VX_XVFB"))
            GTEST_SKIP() << "runs under xvfb-run only";
        WindowedSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        renderer.lightDirection = Vector3(0.3f, -1.0f, 0.4f).normalized();
        currentCamera = frameCamera();

        terrain = test::ringField();
        ASSERT_TRUE(terrain) << SceneDrawingTest::trace();
        Vector3 ringCentre;
        const Vector2 ring = test::aimAtTheRing(*terrain, ringCentre);
        ASSERT_NE(terrain->addSelection(ring), 0);
        DynamicObject::Spawned spawned;
        terrain->update(0.0f, spawned);

        // A panel with a line of text in the window tree, as the selected unit's panels are.
        panelLook = std::make_shared<WindowColor>();
        panelLook->setColor({0.2f, 0.3f, 0.6f, 1.0f});
        WindowManager::instance()->setVisualQuad(*panelLook);
        panel = test::addTextPanel(panelLook, {12, 12});

        platform::Window& window = platform::Platform::instance().window();
        window.show();
        sdlWindow = dynamic_cast<platform::DesktopWindow&>(window).sdlWindow();
        ASSERT_NE(sdlWindow, nullptr);
    }
    void TearDown() override
    {
        if (panel)
            panel->close();
        WindowManager::instance()->update(1.0f);
        panel.reset();
        panelLook.reset();
        terrain.reset();
        WindowedSceneTest::TearDown();
    }

    static platform::Window& window() { return platform::Platform::instance().window(); }

    // The window resized by another client of the X server, as a window manager does it.
    void resizeFromOutside(Size size)
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11);
        Display* outside = XOpenDisplay(nullptr);
        ASSERT_NE(outside, nullptr);
        XResizeWindow(outside, info.info.x11.window, static_cast<unsigned>(size.width),
                      static_cast<unsigned>(size.height));
        XSync(outside, False);
        XCloseDisplay(outside);
    }
    void apply(const Step& step)
    {
        switch (step.kind) {
        case Step::Kind::Resize: resizeFromOutside(step.size); break;
        // As F12 switches (the display settings' toggle): the style, then the place.
        case Step::Kind::FullScreen:
            windowedRect = window().windowRect();
            window().setStyle(platform::Window::Style::Borderless);
            window().place({0, 0, screenWidth, screenHeight});
            break;
        case Step::Kind::Windowed:
            window().setStyle(platform::Window::Style::Decorated);
            window().place(windowedRect);
            break;
        }
    }
    // The window's messages for a while, then the game's answer to a size change: the renderer
    // and the window tree take the window's size, and the device is reset to it.
    void followTheWindow()
    {
        takeTheWindowsMessages();
        resetToTheWindow();
    }
    void takeTheWindowsMessages()
    {
        for (int pass = 0; pass < 20; ++pass) {
            while (window().nextEvent()) {
            }
            SDL_Delay(10);
        }
    }
    ::Window xWindow()
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
            return 0;
        return info.info.x11.window;
    }
    void resetToTheWindow()
    {
        ASSERT_TRUE(renderer.resize());
        const platform::Rect client = window().clientRect();
        const platform::PresentParameters& current = Device::instance()->presentParameters();
        if (current.backBufferWidth != client.width() || current.backBufferHeight != client.height()) {
            VolatileManager::instance()->deviceLost();
            ASSERT_TRUE(Device::instance()->resetDevice(client.width(), client.height(), current.backBufferFormat,
                                                        window().style() == platform::Window::Style::Borderless));
            VolatileManager::instance()->deviceReset();
        }
        renderer.redrawNextFrame();
    }

    Image readBack()
    {
        Image picture;
        picture.width = device().presentParameters().backBufferWidth;
        picture.height = device().presentParameters().backBufferHeight;
        EXPECT_EQ(device().getBackBufferData(picture.pixels), platform::GraphicsResult::Ok);
        for (uint32_t& pixel : picture.pixels)
            pixel |= 0xff000000u;
        return picture;
    }
    // The window's pixels as the X server holds them, of the back buffer's size.
    Image shown()
    {
        Image picture;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
            return picture;
        const int width = device().presentParameters().backBufferWidth;
        const int height = device().presentParameters().backBufferHeight;
        XSync(info.info.x11.display, False);
        XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return picture;
        picture.width = width;
        picture.height = height;
        picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                picture.pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
                    0xff000000u | static_cast<uint32_t>(XGetPixel(image, column, row) & 0xffffffu);
        XDestroyImage(image);
        return picture;
    }
    // One frame as the game draws it.
    void drawFrame()
    {
        const Matrix44 toClip = Matrix44::multiply(currentCamera->view().toMatrix4x4(), currentCamera->projection());
        WindowManager::instance()->viewProjection = toClip;
        WindowManager::instance()->update(0.0f);
        WindowManager::instance()->update(0.0f);
        terrain->draw(renderer);
        EXPECT_TRUE(renderer.render()) << SceneDrawingTest::trace();
    }
    // The window at the size, the ring turned a few frames: what the window shows.
    Image lastFrameAt(Size size)
    {
        resizeFromOutside(size);
        followTheWindow();
        for (int frame = 0; frame < 3; ++frame) {
            turnOneStep();
            drawFrame();
        }
        return shown();
    }
    Image wholeFrame()
    {
        renderer.redrawRegions = false;
        renderer.redrawNextFrame();
        drawFrame();
        renderer.redrawRegions = true;
        return readBack();
    }
    void turnOneStep()
    {
        DynamicObject::Spawned spawned;
        terrain->update(HexTerrain::drawnSpinStep / HexTerrain::selectionSpin, spawned);
    }

    static int differing(const Image& a, const Image& b)
    {
        if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
            return -1;
        int count = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            count += a.pixels[i] != b.pixels[i] ? 1 : 0;
        return count;
    }

    std::shared_ptr<HexTerrain> terrain;
    std::shared_ptr<WindowColor> panelLook;
    std::shared_ptr<Window> panel;
    SDL_Window* sdlWindow = nullptr;
    platform::Rect windowedRect;
};

TEST_F(RingThroughResizesXvfbTest, EachFrameThroughSizeChangesIsTheWholePictureAndTheGameGoesOn)
{
    struct Case {
        const char* name;
        Size first;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"shrink", {640, 480}, {resize(480, 360)}},
        {"grow", {480, 360}, {resize(720, 540)}},
        {"shrink then grow past the first size", {1000, 750}, {resize(800, 600), resize(1200, 900)}},
        {"F12 to full screen and back", {800, 600}, {fullScreen, windowed}},
        {"shrunk, then F12 both ways", {800, 600}, {resize(480, 360), fullScreen, windowed, resize(900, 700)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (window().style() != platform::Window::Style::Decorated)
            apply(windowed);
        resizeFromOutside(c.first);
        followTheWindow();
        drawFrame();
        int stepNumber = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE("step " + std::to_string(++stepNumber));
            apply(step);
            followTheWindow();
            const platform::Rect client = window().clientRect();
            ASSERT_EQ(device().presentParameters().backBufferWidth, client.width());
            ASSERT_EQ(device().presentParameters().backBufferHeight, client.height());
            const uint64_t regionsBefore = renderer.regionFrames();
            for (int frame = 0; frame < 4; ++frame) {
                SCOPED_TRACE("frame " + std::to_string(frame));
                turnOneStep();
                drawFrame();
                const Image drawn = readBack();
                const Image onWindow = shown();
                const Image whole = wholeFrame();
                EXPECT_EQ(differing(drawn, whole), 0);
                EXPECT_EQ(differing(onWindow, whole), 0);
                if (frame == 3 && stepNumber == static_cast<int>(c.steps.size()))
                    savePicture(onWindow, std::string(c.name) + "-window");
            }
            // Once the window system holds the new size, the ring's frames are region frames again.
            EXPECT_GT(renderer.regionFrames(), regionsBefore);
            // Nothing the game asked of the X server was refused (a refusal is traced, not fatal,
            // but none should come).
            const std::vector<std::string> refused = window().takeProblems();
            EXPECT_TRUE(refused.empty()) << refused.front();
        }
    }
}

// The window resized from outside while the ring turns (its frames drawn over its region and shown
// by copies to the window). From the moment the game follows the size change (the device reset as
// the game resets it), the window is whole at its new size: the frame shown last, stretched to it,
// not that frame in its corner with nothing around it for as long as the first frame at the new
// size takes to draw. That frame then shows whole.
TEST_F(RingThroughResizesXvfbTest, FromTheSizeChangeOnTheWindowIsWholeUntilTheFirstFrameAtTheNewSizeShows)
{
    // The ring's frames are shown by copies to the window; a frame whose items move (a playback's)
    // by a swap, after which the window's buffers take the window's size at their next use.
    for (const bool bySwap : {false, true})
    for (const SizeChange& c : sizeChanges) {
        SCOPED_TRACE(std::string(c.name) + (bySwap ? ", the last frame shown by a swap" : ""));
        const Image last = lastFrameAt(c.from);
        ASSERT_EQ(last.width, c.from.width);
        if (bySwap) {
            ASSERT_EQ(device().present(), platform::GraphicsResult::Ok);
            ASSERT_EQ(differing(shown(), last), 0);
        }

        resizeFromOutside(c.to);
        followTheWindow();
        const Image atOnce = shown();
        ASSERT_EQ(atOnce.width, c.to.width);
        ASSERT_EQ(atOnce.height, c.to.height);
        savePicture(atOnce, std::string(c.name) + (bySwap ? "-swapped" : "") + "-at-the-change");
        // Every pixel is the last frame's at its place stretched, however it was shown (the device
        // keeps its own copy of it); a filtered edge may differ.
        int far = 0;
        for (int y = 0; y < atOnce.height; ++y)
            for (int x = 0; x < atOnce.width; ++x) {
                const uint32_t was = last.at(x * c.from.width / c.to.width, y * c.from.height / c.to.height);
                far += colourNear(atOnce.at(x, y), was, 64) ? 0 : 1;
            }
        EXPECT_LT(far, atOnce.width * atOnce.height / 50) << far << " pixels are not the last frame's";

        turnOneStep();
        drawFrame();
        const Image onWindow = shown();
        EXPECT_EQ(differing(onWindow, wholeFrame()), 0);
        const std::vector<std::string> refused = window().takeProblems();
        EXPECT_TRUE(refused.empty()) << refused.front();
    }
}

// The same change watched by another client of the X server all through the game's reset, on a
// loaded machine: the window system's buffers keep their old size until a swap, whatever the
// viewport, so a swap at the reset could show the old frame unstretched (cut, with a black band)
// until the stretched copy follows. The test above reads the window only once the reset is done.
TEST_F(RingThroughResizesXvfbTest, WatchedThroughTheResetTheWindowShowsOnlyTheLastFrameStretched)
{
    for (const SizeChange& c : sizeChanges) {
        SCOPED_TRACE(c.name);
        const Image last = lastFrameAt(c.from);
        ASSERT_EQ(last.width, c.from.width);

        resizeFromOutside(c.to);
        takeTheWindowsMessages();
        // Until the game shows something at the new size, the window is painted in a colour no
        // frame has, by another client; from then on the window, as that client sees it, holds
        // only the last frame stretched, whatever the load.
        constexpr uint32_t unshown = 0xffff00ffu;
        {
            Display* outside = XOpenDisplay(nullptr);
            ASSERT_NE(outside, nullptr);
            const int screen = DefaultScreen(outside);
            XSetForeground(outside, DefaultGC(outside, screen), unshown & 0xffffffu);
            XFillRectangle(outside, xWindow(), DefaultGC(outside, screen), 0, 0, static_cast<unsigned>(c.to.width),
                           static_cast<unsigned>(c.to.height));
            XSync(outside, False);
            XCloseDisplay(outside);
        }
        // The last frame stretched, near the place (a filtered edge may move a colour by a pixel).
        const auto stretched = [&](int x, int y, uint32_t colour) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int fromX = std::clamp((x + dx) * c.from.width / c.to.width, 0, c.from.width - 1);
                    const int fromY = std::clamp((y + dy) * c.from.height / c.to.height, 0, c.from.height - 1);
                    if (colourNear(colour, last.at(fromX, fromY), 64))
                        return true;
                }
            return false;
        };
        // The corners and middles of the new size, where the band would show; and places of the
        // part both sizes share where the last frame unstretched has other colours than stretched,
        // where the old picture in its corner would show.
        std::vector<std::pair<int, int>> places{{c.to.width - 6, c.to.height - 6}, {c.to.width - 6, c.to.height / 2},
            {c.to.width / 2, c.to.height - 6}, {c.to.width / 2, c.to.height / 2}};
        std::vector<std::pair<int, int>> telling;
        for (int y = 6; y < std::min(c.from.height, c.to.height) - 6; y += 23)
            for (int x = 6; x < std::min(c.from.width, c.to.width) - 6; x += 23)
                if (!stretched(x, y, last.at(x, y)))
                    telling.emplace_back(x, y);
        constexpr size_t tellingPlaces = 6;
        ASSERT_GE(telling.size(), tellingPlaces) << "the last frame looks the same stretched";
        for (size_t i = 0; i < tellingPlaces; ++i)
            places.push_back(telling[i * telling.size() / tellingPlaces]);
        std::vector<std::vector<uint32_t>> seen;
        {
            WindowWatcher watcher(xWindow(), places);
            const BusyThreads load(4);
            resetToTheWindow();
            seen = watcher.stop();
        }
        ASSERT_FALSE(seen.empty());
        size_t wrong = 0;
        std::string first;
        for (size_t look = 0; look < seen.size(); ++look)
            for (size_t i = 0; i < places.size(); ++i) {
                const uint32_t colour = seen[look][i];
                if (colour == unshown || stretched(places[i].first, places[i].second, colour))
                    continue;
                if (wrong++ == 0) {
                    char text[160];
                    std::snprintf(text, sizeof text, "look %zu at (%d, %d): %08x where the last frame had %08x", look,
                                  places[i].first, places[i].second, colour,
                                  last.at(places[i].first * c.from.width / c.to.width,
                                          places[i].second * c.from.height / c.to.height));
                    first = text;
                }
            }
        EXPECT_EQ(wrong, 0u) << "of " << seen.size() << " looks at the window, some showed neither the last frame "
                                "stretched nor nothing yet; the first: " << first;
        // Once the reset is done, the window shows the last frame stretched all over.
        const Image atTheEnd = shown();
        savePicture(atTheEnd, std::string(c.name) + "-after-the-watched-reset");
        for (const auto& [x, y] : places)
            EXPECT_TRUE(stretched(x, y, atTheEnd.at(x, y))) << "at (" << x << ", " << y << ")";
    }
}

} // namespace ringThroughResizesXvfbTest
} // namespace vx
