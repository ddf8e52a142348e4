#pragma once

// The X server as another client sees it, for the programs that drive the game by input alone:
// its test extension's fake pointer and keys, the top-level windows and one pixel read back.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace vx::test {

// A place on the screen, in pixels from its top left corner.
struct ScreenPlace {
    int x;
    int y;
};

// The X server with its test extension's fake input (loaded by name:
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

    void click(ScreenPlace at)
    {
        motion_(display_, -1, at.x, at.y, 0);
        XFlush(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (const int down : {1, 0}) {
            button_(display_, 1, down, 0);
            XFlush(display_);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    void press(const char* keyName)
    {
        const unsigned int code = XKeysymToKeycode(display_, XStringToKeysym(keyName));
        for (const int down : {1, 0}) {
            key_(display_, code, down, 0);
            XFlush(display_);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
    std::optional<std::array<int, 3>> pixel(ScreenPlace at)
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

// Waits, bounded, until the condition holds, asking it again `every` while it does not; false
// when the time ran out first.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit,
    std::chrono::milliseconds every = std::chrono::milliseconds(250))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(every);
    }
    return condition();
}

} // namespace vx::test
