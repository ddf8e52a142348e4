#pragma once

#include "platform/WindowEvent.h"

#include <deque>
#include <memory>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace vx::platform {

class DesktopKeyboard;
class DesktopMouse;

// SDL's video and event subsystems, the main window and the one event pump of the desktop backend.
// Whoever needs fresh input pumps: window messages queue here for the main loop (one per pass),
// key and mouse events go straight to every keyboard and mouse made, so input never waits for the
// window messages.
class SdlContext {
public:
    // Throws std::runtime_error when SDL cannot start a video driver.
    SdlContext();
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    void pump();

    SDL_Window* window() const { return window_; }
    void setWindow(SDL_Window* window);
    // The smallest client size the window is held at (0 x 0: none). SDL's minimum is only a hint
    // to a window manager; without one the X server gives the window any size it is asked, and a
    // smaller one is put back here, and announced at the minimum, so the game never lays out for it.
    void keepMinimumSize(int width, int height);
    int minimumWidth() const { return minimumWidth_; }
    int minimumHeight() const { return minimumHeight_; }
    bool focused() const { return focused_; }

    std::deque<WindowEvent>& windowEvents() { return windowEvents_; }

    void addKeyboard(const std::shared_ptr<DesktopKeyboard>& keyboard) { keyboards_.push_back(keyboard); }
    void addMouse(const std::shared_ptr<DesktopMouse>& mouse) { mice_.push_back(mouse); }

private:
    void route(const SDL_Event& event);
    void routeWindowEvent(const SDL_Event& event);
    template <class Device, class F>
    void forEach(std::vector<std::weak_ptr<Device>>& devices, F f);

    SDL_Window* window_ = nullptr;
    bool focused_ = false;
    int minimumWidth_ = 0;
    int minimumHeight_ = 0;
    // A stop signal was taken as the quit (StopSignals).
    bool stopTaken_ = false;
    std::deque<WindowEvent> windowEvents_;
    std::vector<std::weak_ptr<DesktopKeyboard>> keyboards_;
    std::vector<std::weak_ptr<DesktopMouse>> mice_;
};

} // namespace vx::platform
