#pragma once

#include "platform/Window.h"

#include <memory>

struct SDL_Window;

namespace vx::platform {

class SdlContext;

// The main window as an SDL window with an OpenGL 3.3 core context in mind. The borderless style
// is SDL's desktop full screen, which window managers place over panels; the decorated style is a
// normal resizable window.
class DesktopWindow : public Window {
public:
    explicit DesktopWindow(std::shared_ptr<SdlContext> context);

    bool open(const std::string& title, Style style, const Rect& placement) override;
    bool isOpen() const override;
    std::string error() const override { return error_; }

    void show() override;
    void hide() override;
    void setTitle(const std::string& title) override;
    void setIcon(const uint32_t* argb, int width, int height) override;
    void setStyle(Style style) override;
    Style style() const override { return style_; }
    void place(const Rect& placement) override;
    // SDL's minimum size, which also grows a smaller window; kept for a window opened later, and
    // held without a window manager too (SdlContext).
    void keepMinimumSize(int width, int height) override;

    Rect windowRect() const override;
    Rect clientRect() const override;
    Point clientOrigin() const override;
    Rect screenRect() const override;

    std::optional<WindowEvent> nextEvent() override;
    void postQuit() override;
    // SDL's flash until the window has the focus; SDL takes no count. Without the window, or with
    // an SDL too old to flash, nothing flashes and the answer is whether it has the focus.
    bool flash(int count) override;
    // The X server's refusals (XServerErrors).
    std::vector<std::string> takeProblems() override;

    // For the desktop graphics device, which draws into this window.
    SDL_Window* sdlWindow() const;

private:
    std::shared_ptr<SdlContext> context_;
    Style style_ = Style::Decorated;
    std::string error_;
};

} // namespace vx::platform
