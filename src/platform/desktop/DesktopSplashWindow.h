#pragma once

#include "platform/SplashWindow.h"

#include <cstdint>
#include <deque>
#include <memory>

struct SDL_Window;
union SDL_Event;

namespace vx::platform {

class SdlContext;

// The splash window as an SDL window drawn through its window surface (no OpenGL). It takes its
// events from SDL itself: a program that shows a splash has no other window and does not pump
// the context.
class DesktopSplashWindow : public SplashWindow {
public:
    explicit DesktopSplashWindow(std::shared_ptr<SdlContext> context);
    ~DesktopSplashWindow() override;
    DesktopSplashWindow(const DesktopSplashWindow&) = delete;
    DesktopSplashWindow& operator=(const DesktopSplashWindow&) = delete;

    bool open(const std::string& title, int width, int height, const ArgbImage& icon, int tickMs) override;
    std::string error() const override { return error_; }

    Rect clientPlacement() const override;
    bool borderless() const override { return borderless_; }
    bool topmost() const override { return borderless_; }

    void show(const ArgbImage& picture) override;
    ArgbImage contents() const override;

    SplashEvent nextEvent() override;

private:
    bool translate(const SDL_Event& event, SplashEvent& out);
    void redraw();

    std::shared_ptr<SdlContext> context_;
    SDL_Window* window_ = nullptr;
    std::string error_;
    bool borderless_ = false;
    int width_ = 0;
    int height_ = 0;
    int tickMs_ = 500;
    uint64_t nextTick_ = 0;
    ArgbImage picture_;
    std::deque<SplashEvent> pending_;
};

} // namespace vx::platform
