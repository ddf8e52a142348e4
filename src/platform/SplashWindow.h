#pragma once

#include "platform/Rect.h"
#include "platform/graphics/ArgbImage.h"

#include <optional>
#include <string>

namespace vx::platform {

// What happens to a splash window.
struct SplashEvent {
    enum class Kind {
        Tick,           // the period given to open() has passed
        Activated,      // the window got the input focus
        CloseRequested, // the close button, the window menu or the Escape key
        ButtonDown,     // a mouse button went down (or was double-clicked) inside the window
        ButtonUp,       // a mouse button came up
        Quit,           // the system ends the program (a signal, the session ending)
    };
    Kind kind = Kind::Tick;
    bool operator==(const SplashEvent&) const = default;
};

// A small window that shows one picture composed on the CPU, without a GPU: on a screen of its
// own size it is borderless, topmost and at (0, 0), elsewhere framed and centred. It keeps a
// periodic tick among its events.
class SplashWindow {
public:
    virtual ~SplashWindow() = default;

    // Opens and shows the window with a client area of width x height, the title and the icon
    // (none when empty), ticking every tickMs. False when it cannot be made; error() says why.
    virtual bool open(const std::string& title, int width, int height, const ArgbImage& icon, int tickMs) = 0;
    virtual std::string error() const = 0;

    // Where the window went: its client area in screen coordinates and its style.
    virtual Rect clientPlacement() const = 0;
    virtual bool borderless() const = 0;
    virtual bool topmost() const = 0;

    // Fills the client area with the picture (cut or padded black to its size).
    virtual void show(const ArgbImage& picture) = 0;
    // What the client area shows now.
    virtual ArgbImage contents() const = 0;

    // The next event, waiting for it at most until the next tick.
    virtual SplashEvent nextEvent() = 0;
};

} // namespace vx::platform
