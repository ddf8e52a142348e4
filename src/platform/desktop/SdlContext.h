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
    std::deque<WindowEvent> windowEvents_;
    std::vector<std::weak_ptr<DesktopKeyboard>> keyboards_;
    std::vector<std::weak_ptr<DesktopMouse>> mice_;
};

} // namespace vx::platform
