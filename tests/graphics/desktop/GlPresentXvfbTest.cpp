// On a real X server (Xvfb), whose GLX swap promises nothing about the back buffer afterwards: a
// present that keeps the frame copies it to the window in place of the swap, so the window shows
// the frame and the back buffer still holds it, for a frame drawn over it only where it changed.
#include "platform/Platform.h"
#include "platform/WindowEvent.h"
#include "graphics/Device.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/DrawingTest.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vx::platform {
namespace glPresentXvfbTest {

// The game's reads of a window's pixels from the X server (through the game's own connection),
// while a test watches that window; a read of another client is not the game's.
std::atomic<Display*> watchedDisplay{nullptr};
std::atomic<::Window> watchedWindow{0};
std::atomic<int> windowReads{0};

} // namespace glPresentXvfbTest
} // namespace vx::platform

// Every read of pixels through Xlib by anything in this program (the game's code, or the GL
// driver reading the window's front buffer) passes here on its way to Xlib.
extern "C" XImage* XGetImage(Display* display, Drawable drawable, int x, int y, unsigned int width,
                             unsigned int height, unsigned long planes, int format)
{
    using Read = XImage* (*)(Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);
    static const auto read = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "XGetImage"));
    using namespace vx::platform::glPresentXvfbTest;
    if (display == watchedDisplay.load() && drawable == watchedWindow.load())
        ++windowReads;
    return read(display, drawable, x, y, width, height, planes, format);
}

namespace vx::platform {
namespace glPresentXvfbTest {

constexpr int side = 64;
constexpr uint32_t red = 0xffff0000, green = 0xff00ff00;

class OtherClient;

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

    // Whether SDL holds the window at the size (its change read), after a bounded wait.
    bool heldAt(int width, int height)
    {
        int held[2] = {};
        for (int pass = 0; pass < 200 && (held[0] != width || held[1] != height); ++pass) {
            SDL_PumpEvents();
            SDL_Delay(5);
            SDL_GetWindowSize(window, &held[0], &held[1]);
        }
        return held[0] == width && held[1] == height;
    }
    // Pixels of the picture, from (x, y) width x height, not near the colour.
    static int notNear(const Image& picture, int x, int y, int width, int height, uint32_t colour)
    {
        int far = 0;
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column)
                far += colourNear(picture.at(column, row), colour, 64) ? 0 : 1;
        return far;
    }
    // The game's window resized by the other client to size x size, the device following it (a
    // reset), and what the window then shows; empty where the window or the device did not follow.
    Image grownTo(OtherClient& other, int size);
    // The game's window as the X server knows it; none where it is on no X server.
    ::Window gameWindow()
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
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

// The X server's refusals, each made by a real request of this client or, where no request can
// make it on demand (BadAlloc, a BadValue of a copy), handed to the installed handler as Xlib
// would. A copy or put to the window refused with BadValue or BadMatch within a size change (the
// window's new size announced, its first frame at that size not yet shown) is what the change
// causes: the device goes on. Outside one, and any other refusal at any time, leaves the device
// lost until it is reset, then it draws again: a swap refused for good is no frozen window.
// Repeated, each kind is traced once, and once more after the window's next size change.
TEST_F(GlPresentXvfbTest, EachRefusalIsJudgedByWhatItMeansForTheDrawingAndTracedOncePerKind)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const ::Window drawn = info.info.x11.window;
    int shm = 0;
    int firstEvent = 0;
    int firstError = 0;
    ASSERT_TRUE(XQueryExtension(display, "MIT-SHM", &shm, &firstEvent, &firstError));
    // The handler the program's start-up installed, to be handed what Xlib would hand it.
    const XErrorHandler installed = XSetErrorHandler(nullptr);
    XSetErrorHandler(installed);
    ASSERT_NE(installed, nullptr);
    const auto handed = [&](unsigned char error, unsigned char request, unsigned char minor) {
        return [=] {
            XErrorEvent event{};
            event.type = 0;
            event.display = display;
            event.resourceid = drawn;
            event.error_code = error;
            event.request_code = request;
            event.minor_code = minor;
            installed(display, &event);
        };
    };
    // A put of an image whose depth is not the window's.
    const auto putOfAnotherDepth = [&] {
        static char bits[8 * 8] = {};
        XImage* image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 1, ZPixmap, 0, bits, 8,
                                     8, 8, 0);
        XPutImage(display, drawn, DefaultGC(display, DefaultScreen(display)), image, 0, 0, 0, 0, 8, 8);
        image->data = nullptr;
        XDestroyImage(image);
    };
    // A copy to the window from a pixmap already freed.
    const auto copyFromAFreedPixmap = [&] {
        const Pixmap gone = XCreatePixmap(display, drawn, 8, 8, static_cast<unsigned>(DefaultDepth(display, 0)));
        XFreePixmap(display, gone);
        XCopyArea(display, gone, drawn, DefaultGC(display, DefaultScreen(display)), 0, 0, 8, 8, 0, 0);
    };
    // A map of a window already destroyed.
    const auto mapOfAWindowGone = [&] {
        const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
        XDestroyWindow(display, gone);
        XMapWindow(display, gone);
    };
    // A window of a depth its parent's visual does not have: BadMatch, but of no frame.
    const auto windowOfAnotherDepth = [&] {
        XSetWindowAttributes attributes{};
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 7, InputOutput, CopyFromParent, 0,
                      &attributes);
    };
    struct Case {
        const char* name;
        std::function<void()> refuse;
        const char* traced;
        bool withinSizeChange;
        bool lost;
    };
    const auto shmPut = static_cast<unsigned char>(shm);
    const Case cases[] = {
        {"BadMatch of a put to the window, the size changing", putOfAnotherDepth, "BadMatch", true, false},
        {"BadValue of a copy to the window, the size changing", handed(BadValue, X_CopyArea, 0), "BadValue", true,
         false},
        {"BadValue of a put through shared memory, the size changing", handed(BadValue, shmPut, 3), "BadValue", true,
         false},
        {"BadMatch of a put to the window", putOfAnotherDepth, "BadMatch", false, true},
        {"BadValue of a copy to the window", handed(BadValue, X_CopyArea, 0), "BadValue", false, true},
        {"BadValue of a put through shared memory", handed(BadValue, shmPut, 3), "BadValue", false, true},
        {"BadDrawable of a copy to the window", copyFromAFreedPixmap, "BadDrawable", false, true},
        {"BadWindow", mapOfAWindowGone, "BadWindow", false, true},
        {"BadAlloc of a put to the window", handed(BadAlloc, X_PutImage, 0), "BadAlloc", false, true},
        {"BadAlloc of a put to the window, the size changing", handed(BadAlloc, X_PutImage, 0), "BadAlloc", true,
         true},
        {"BadMatch of another request", windowOfAnotherDepth, "BadMatch", false, true},
    };
    GraphicsDevice& d = device();
    const auto frame = [&](uint32_t colour) {
        EXPECT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, colour, 1.0f, 0), GraphicsResult::Ok);
        return d.presentKeepingBackBuffer();
    };
    // The window's new size, given by another client (as a window manager does) and announced; the
    // device not yet reset to it.
    const auto announcedSizeChange = [&](int width, int height) {
        Display* outside = XOpenDisplay(nullptr);
        ASSERT_NE(outside, nullptr);
        XResizeWindow(outside, drawn, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XCloseDisplay(outside);
        bool announced = false;
        for (int pass = 0; pass < 50 && !announced; ++pass) {
            SDL_Delay(10);
            while (const std::optional<WindowEvent> event = Platform::instance().window().nextEvent())
                announced = announced || event->kind == WindowEvent::Kind::SizeChanged;
        }
        ASSERT_TRUE(announced);
    };
    const auto sizeChange = [&](int width, int height) {
        announcedSizeChange(width, height);
        ASSERT_TRUE(Device::instance()->resetDevice(width, height, d.presentParameters().backBufferFormat, false));
    };
    while (Platform::instance().window().nextEvent()) {
    }
    ASSERT_EQ(frame(red), GraphicsResult::Ok);
    Platform::instance().window().takeProblems();
    int width = side;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withinSizeChange) {
            width += 8;
            announcedSizeChange(width, side);
        }
        for (int time = 0; time < 3; ++time) {
            c.refuse();
            XSync(display, False);
        }
        const std::vector<std::string> problems = Platform::instance().window().takeProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.traced), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("the X server refused"), std::string::npos) << problems[0];
        const GraphicsResult expected = c.lost ? GraphicsResult::DeviceNotReset : GraphicsResult::Ok;
        EXPECT_EQ(d.testCooperativeLevel(), expected);
        EXPECT_EQ(frame(green), expected);
        EXPECT_EQ(d.present(), expected);
        // The device reset (as the game does on its answer, here by the window's next size) draws and
        // shows its frames again, and the same refusal is traced once more. The first frame at the
        // new size ended the change: now every refusal loses the device.
        width += 8;
        sizeChange(width, side);
        EXPECT_EQ(d.testCooperativeLevel(), GraphicsResult::Ok);
        EXPECT_EQ(frame(green), GraphicsResult::Ok);
        c.refuse();
        c.refuse();
        XSync(display, False);
        EXPECT_EQ(Platform::instance().window().takeProblems().size(), 1u);
        EXPECT_EQ(d.testCooperativeLevel(), GraphicsResult::DeviceNotReset);
        ASSERT_TRUE(Device::instance()->resetDevice(width, side, d.presentParameters().backBufferFormat, false));
        EXPECT_EQ(frame(red), GraphicsResult::Ok);
        EXPECT_EQ(frame(red), GraphicsResult::Ok);
        expectSquare(shown(0, 0, red), false);
    }
}

// The window's depth buffer has the engine's 16 bits, not the deepest GLX offers (32 bits on
// Mesa): it and the renderer's kept copy of it are each as large as the screen. The kept ground
// (colour and depth) is copied out and back at that depth, and a reset of the device (as after a
// loss) keeps both.
TEST_F(GlPresentXvfbTest, TheWindowsDepthHasTheEnginesSixteenBitsAndTheKeptGroundComesBackThroughAReset)
{
    const auto windowDepthBits = [] {
        GLint drawn = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
        return bits;
    };
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "after a reset" : "as made");
        if (reset) {
            ASSERT_TRUE(Device::instance()->resetDevice(side, side, device().presentParameters().backBufferFormat, false));
        }
        GraphicsDevice& d = device();
        EXPECT_EQ(windowDepthBits(), 16);
        ASSERT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, red, 1.0f, 0), GraphicsResult::Ok);
        ASSERT_EQ(d.keepBackBuffer(0, GraphicsDevice::KeptParts::ColourAndDepth), GraphicsResult::Ok);
        ASSERT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, green, 0.5f, 0), GraphicsResult::Ok);
        ASSERT_EQ(d.restoreKeptBackBuffer(0), GraphicsResult::Ok);
        expectSquare(backBuffer(), false);
        ASSERT_EQ(d.present(), GraphicsResult::Ok);
        Image shownWindow;
        shownWindow.width = shownWindow.height = side;
        shownWindow.pixels = shown(0, 0, red);
        savePicture(shownWindow, reset ? "kept-after-reset" : "kept");
        expectSquare(shownWindow.pixels, false);
    }
    const std::vector<std::string> refused = Platform::instance().window().takeProblems();
    EXPECT_TRUE(refused.empty()) << refused.front();
}

// Another client of the X server: the game's window as it sees it, and a window of its own laid
// over part of the game's (a terminal, a notification), on a screen without a compositing manager.
class OtherClient {
public:
    explicit OtherClient(::Window game) : display_(XOpenDisplay(nullptr)), game_(game) {}
    ~OtherClient()
    {
        if (!display_)
            return;
        if (over_)
            XDestroyWindow(display_, over_);
        XCloseDisplay(display_);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    bool ready() const { return display_ != nullptr && game_ != 0; }

    // A blue window over the game's, from (x, y) of the game's window, width x height.
    void layOver(int x, int y, int width, int height)
    {
        int left = 0;
        int top = 0;
        ::Window child = 0;
        XTranslateCoordinates(display_, game_, DefaultRootWindow(display_), x, y, &left, &top, &child);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0x0000ff;
        over_ = XCreateWindow(display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display_, over_);
        XSync(display_, False);
    }
    // The game's window resized, as a window manager does it.
    void resize(int width, int height)
    {
        XResizeWindow(display_, game_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(display_, False);
    }
    // The game's window's pixels from (x, y), width x height, as the X server shows them
    // (0xffRRGGBB, rows from the top).
    Image shown(int x, int y, int width, int height)
    {
        Image picture;
        XSync(display_, False);
        XImage* image = XGetImage(display_, game_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return picture;
        picture.width = width;
        picture.height = height;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                picture.pixels.push_back(0xff000000u |
                                         static_cast<uint32_t>(XGetPixel(image, column, row) & 0xffffffu));
        XDestroyImage(image);
        return picture;
    }

private:
    Display* display_ = nullptr;
    ::Window game_ = 0;
    ::Window over_ = 0;
};

Image GlPresentXvfbTest::grownTo(OtherClient& other, int size)
{
    other.resize(size, size);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!heldAt(size, size) || !SDL_GetWindowWMInfo(window, &info) ||
        !Device::instance()->resetDevice(size, size, device().presentParameters().backBufferFormat, false)) {
        ADD_FAILURE() << "the window or the device did not take " << size << " x " << size;
        return {};
    }
    XSync(info.info.x11.display, False);
    return other.shown(0, 0, size, size);
}

// A frame red on its left half and green on its right, shown as the game shows it.
GraphicsResult showHalves(GraphicsDevice& d, bool keeping)
{
    const int width = d.presentParameters().backBufferWidth;
    const int height = d.presentParameters().backBufferHeight;
    EXPECT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, red, 1.0f, 0), GraphicsResult::Ok);
    EXPECT_EQ(d.setDrawRegion(Rect{width / 2, 0, width, height}), GraphicsResult::Ok);
    EXPECT_EQ(d.clear(ClearFlags::Target, green, 1.0f, 0), GraphicsResult::Ok);
    EXPECT_EQ(d.setDrawRegion(std::nullopt), GraphicsResult::Ok);
    return keeping ? d.presentKeepingBackBuffer() : d.present();
}

// The window grown while another window lies over part of it: at the reset the window shows the
// frame the game showed last, stretched, its own pixels everywhere, also where the other window lay
// over it (which the X server does not keep for the game's window), stretched into the part of the
// window nothing covers.
TEST_F(GlPresentXvfbTest, AGrowthShowsTheGamesOwnLastFrameStretchedAlsoWhereAnotherWindowLayOverIt)
{
    struct Case {
        const char* name;
        bool keeping;
    };
    int size = side;
    for (const Case c : {Case{"shown by a swap", false}, Case{"shown by a copy to the window", true}}) {
        SCOPED_TRACE(c.name);
        GraphicsDevice& d = device();
        OtherClient other(gameWindow());
        ASSERT_TRUE(other.ready());
        ASSERT_EQ(showHalves(d, c.keeping), GraphicsResult::Ok);
        ASSERT_EQ(showHalves(d, c.keeping), GraphicsResult::Ok);
        // Over the bottom right quarter, which the stretch takes to the bottom right quarter of
        // the grown window: all but the corner the other window still covers.
        other.layOver(size / 2, size / 2, size / 2, size / 2);
        const int grown = 2 * size;
        const Image shownWindow = grownTo(other, grown);
        ASSERT_EQ(shownWindow.width, grown);
        savePicture(shownWindow, c.keeping ? "grown-after-a-copy" : "grown-after-a-swap");
        // Filtered, the colours may blend a pixel or two about the halves' border.
        EXPECT_EQ(notNear(shownWindow, size + 2, size, size - 2, size, green), 0) << "where the other window lay";
        EXPECT_EQ(notNear(shownWindow, size + 2, 0, size - 2, size / 2, green), 0);
        EXPECT_EQ(notNear(shownWindow, 0, size, size - 2, size, red), 0);
        size = grown;
    }
    const std::vector<std::string> refused = Platform::instance().window().takeProblems();
    EXPECT_TRUE(refused.empty()) << refused.front();
}

// A drag that grows the window step by step, the game following each step (a reset) and drawing a
// frame only between some of them: no step reads the window from the X server, and after each
// the window shows the last frame the game drew, stretched.
TEST_F(GlPresentXvfbTest, NoStepOfADragThatGrowsTheWindowReadsIt)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
    OtherClient other(info.info.x11.window);
    ASSERT_TRUE(other.ready());
    GraphicsDevice& d = device();
    ASSERT_EQ(showHalves(d, false), GraphicsResult::Ok);
    windowReads = 0;
    watchedWindow = info.info.x11.window;
    watchedDisplay = info.info.x11.display;
    constexpr int steps = 20;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int size = side + 8 * step;
        const Image shownWindow = grownTo(other, size);
        ASSERT_EQ(shownWindow.width, size);
        EXPECT_EQ(notNear(shownWindow, 0, 0, size / 2 - 3, size, red), 0);
        EXPECT_EQ(notNear(shownWindow, size / 2 + 3, 0, size / 2 - 3, size, green), 0);
        if (step % 3 == 0) {
            ASSERT_EQ(showHalves(d, step % 2 == 0), GraphicsResult::Ok);
        }
    }
    watchedDisplay = nullptr;
    EXPECT_EQ(windowReads.load(), 0);
    const std::vector<std::string> refused = Platform::instance().window().takeProblems();
    EXPECT_TRUE(refused.empty()) << refused.front();
}

// A frame drawn only in a region, over the frame left in the back buffer, its edges on odd pixels:
// a growth shows it stretched with the region in its place, not the frame shown before it, while
// the rest stays the earlier frame's.
TEST_F(GlPresentXvfbTest, AGrowthAfterARegionsFrameShowsTheRegionInItsPlace)
{
    OtherClient other(gameWindow());
    ASSERT_TRUE(other.ready());
    GraphicsDevice& d = device();
    // The first frame at the size is shown whole, the next by the copy that keeps it.
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, red, 1.0f, 0), GraphicsResult::Ok);
        ASSERT_EQ(d.presentKeepingBackBuffer(), GraphicsResult::Ok);
    }
    ASSERT_TRUE(d.backBufferHoldsPresentedFrame());
    const Rect region{33, 9, 61, 31};
    ASSERT_EQ(d.setDrawRegion(region), GraphicsResult::Ok);
    ASSERT_EQ(d.clear(ClearFlags::Target, green, 1.0f, 0), GraphicsResult::Ok);
    ASSERT_EQ(d.setDrawRegion(std::nullopt), GraphicsResult::Ok);
    ASSERT_EQ(d.presentKeepingBackBuffer(), GraphicsResult::Ok);
    const int grown = 2 * side;
    const Image shownWindow = grownTo(other, grown);
    ASSERT_EQ(shownWindow.width, grown);
    savePicture(shownWindow, "grown-after-a-region");
    // Filtered, the colours may blend a few pixels about the region's edges.
    const int margin = 4;
    EXPECT_EQ(notNear(shownWindow, 2 * region.left + margin, 2 * region.top + margin,
                      2 * (region.right - region.left) - 2 * margin, 2 * (region.bottom - region.top) - 2 * margin,
                      green),
              0)
        << "the region";
    EXPECT_EQ(notNear(shownWindow, 0, 0, 2 * region.left - margin, grown, red), 0) << "left of the region";
    EXPECT_EQ(notNear(shownWindow, 0, 2 * region.bottom + margin, grown, grown - 2 * region.bottom - margin, red), 0)
        << "below the region";
    const std::vector<std::string> refused = Platform::instance().window().takeProblems();
    EXPECT_TRUE(refused.empty()) << refused.front();
}

// A frame the X server refuses, its refusal coming in after the present returned (as it does
// once the connection is next read): the first present after a reset waits for the answer and
// says the device is lost, so that a window system that refuses every frame never has a reset
// followed by a frame that seemed shown. The device reset again shows its frames.
TEST_F(GlPresentXvfbTest, TheFirstPresentAfterAResetAnswersTheRefusalOfItsFrame)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    GraphicsDevice& d = device();
    for (const bool keeping : {false, true}) {
        SCOPED_TRACE(keeping ? "shown by a copy to the window" : "shown by a swap");
        ASSERT_TRUE(Device::instance()->resetDevice(side, side, d.presentParameters().backBufferFormat, false));
        // A put of an image whose depth is not the window's, made with the frame and answered
        // after it: a refusal of the frame's own requests.
        static char bits[8 * 8] = {};
        XImage* image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 1, ZPixmap, 0, bits,
                                     8, 8, 8, 0);
        XPutImage(display, info.info.x11.window, DefaultGC(display, DefaultScreen(display)), image, 0, 0, 0, 0, 8, 8);
        image->data = nullptr;
        XDestroyImage(image);
        EXPECT_EQ(showHalves(d, keeping), GraphicsResult::DeviceNotReset);
        EXPECT_EQ(d.testCooperativeLevel(), GraphicsResult::DeviceNotReset);
        ASSERT_TRUE(Device::instance()->resetDevice(side, side, d.presentParameters().backBufferFormat, false));
        EXPECT_EQ(showHalves(d, keeping), GraphicsResult::Ok);
        EXPECT_EQ(showHalves(d, keeping), GraphicsResult::Ok);
    }
    // Traced once, the same kind again not.
    const std::vector<std::string> refused = Platform::instance().window().takeProblems();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("BadMatch"), std::string::npos) << refused[0];
}

// The window drawn into destroyed under the device: no reset can bring it back, and the device
// says so (NotAvailable) rather than asking for resets without end.
TEST_F(GlPresentXvfbTest, ADeviceWhoseWindowIsGoneIsLostForGood)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
    GraphicsDevice& d = device();
    ASSERT_EQ(d.clear(ClearFlags::Target, red, 1.0f, 0), GraphicsResult::Ok);
    ASSERT_EQ(d.present(), GraphicsResult::Ok);
    XDestroyWindow(info.info.x11.display, info.info.x11.window);
    XSync(info.info.x11.display, False);
    ASSERT_EQ(d.clear(ClearFlags::Target, red, 1.0f, 0), GraphicsResult::Ok);
    d.present();
    XSync(info.info.x11.display, False);
    EXPECT_EQ(d.testCooperativeLevel(), GraphicsResult::DeviceNotReset);
    EXPECT_EQ(d.reset(d.presentParameters()), GraphicsResult::NotAvailable);
    EXPECT_EQ(d.testCooperativeLevel(), GraphicsResult::NotAvailable);
    EXPECT_EQ(d.present(), GraphicsResult::DeviceNotReset);
    EXPECT_EQ(d.reset(d.presentParameters()), GraphicsResult::NotAvailable);
    Platform::instance().window().takeProblems();
}

} // namespace glPresentXvfbTest
} // namespace vx::platform
