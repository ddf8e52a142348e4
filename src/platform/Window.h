#pragma once

#include "platform/Point.h"
#include "platform/Rect.h"
#include "platform/WindowEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx::platform {

// The game's single main window.
class Window {
public:
    enum class Style {
        Borderless, // covers the screen: the full-screen mode
        Decorated,  // title bar and frame, resizable: the windowed mode
    };

    virtual ~Window() = default;

    // Creates the window, hidden, with its outer rectangle at `placement` in screen coordinates.
    // False when no window can be made; error() then says why.
    virtual bool open(const std::string& title, Style style, const Rect& placement) = 0;
    virtual bool isOpen() const = 0;
    virtual std::string error() const = 0;

    virtual void show() = 0;
    // Takes the window off the screen (a crash report must not sit behind a full-screen window).
    virtual void hide() = 0;
    virtual void setTitle(const std::string& title) = 0;
    // The window's icon: `width` x `height` pixels, 0xAARRGGBB, row by row.
    virtual void setIcon(const uint32_t* argb, int width, int height) = 0;
    virtual void setStyle(Style style) = 0;
    virtual Style style() const = 0;
    // Moves and sizes the outer rectangle (frame included) in screen coordinates.
    virtual void place(const Rect& placement) = 0;
    // The drawable area never gets smaller than this, whoever sizes it (the player dragging the
    // frame, place(), a saved size); a smaller window grows at once. 0 by 0 keeps none.
    virtual void keepMinimumSize(int width, int height) = 0;

    // The outer rectangle in screen coordinates.
    virtual Rect windowRect() const = 0;
    // The drawable area: (0, 0, width, height).
    virtual Rect clientRect() const = 0;
    // Where the drawable area's top-left corner lies, in screen coordinates.
    virtual Point clientOrigin() const = 0;
    // The area of the screen the window is on, in screen coordinates.
    virtual Rect screenRect() const = 0;

    // Removes the oldest pending message without waiting; empty when there is none.
    virtual std::optional<WindowEvent> nextEvent() = 0;
    // Queues a Quit message behind the pending ones.
    virtual void postQuit() = 0;

    // Asks for the player's attention: the window's caption and task-bar entry flash until the
    // window has the focus, `count` times where the system counts flashes. Answers whether the
    // window was the active one before the call.
    virtual bool flash(int count) = 0;

    // What the window system refused since the last call, each once, for a caller that can trace
    // (the platform cannot): refusals the program goes on after.
    virtual std::vector<std::string> takeProblems() { return {}; }
};

} // namespace vx::platform
