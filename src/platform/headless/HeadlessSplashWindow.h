#pragma once

#include "platform/SplashWindow.h"

#include <deque>
#include <functional>

namespace vx::platform {

// A splash window in memory. Opening it activates it. Scripted events come first; with none queued the script function
// (when set) may answer, else a tick passes after a short real pause, so that work on other
// threads can go on. After maxTicks ticks it answers Quit, which bounds every test. The screen
// is 1024 x 768 unless a test says otherwise.
class HeadlessSplashWindow : public SplashWindow {
public:
    bool open(const std::string& title, int width, int height, const ArgbImage& icon, int tickMs) override;
    std::string error() const override { return error_; }

    Rect clientPlacement() const override { return placement_; }
    bool borderless() const override { return borderless_; }
    bool topmost() const override { return borderless_; }

    void show(const ArgbImage& picture) override;
    ArgbImage contents() const override { return contents_; }

    SplashEvent nextEvent() override;

    // Scripting.
    void setScreenSize(int width, int height) { screenWidth_ = width, screenHeight_ = height; }
    void failOpen(const std::string& error) { failure_ = error; }
    void pushEvent(SplashEvent::Kind kind) { events_.push_back({kind}); }
    // Asked whenever no event is queued; it may queue some.
    void setScript(std::function<void(HeadlessSplashWindow&)> script) { script_ = std::move(script); }
    void setMaxTicks(int ticks) { maxTicks_ = ticks; }
    void setTickPauseMs(int ms) { tickPauseMs_ = ms; }

    bool isOpen() const { return open_; }
    const std::string& title() const { return title_; }
    const ArgbImage& icon() const { return icon_; }
    int tickMs() const { return tickMs_; }
    int ticks() const { return ticks_; }
    int shownCount() const { return shownCount_; }

private:
    std::string title_;
    std::string error_;
    std::string failure_;
    ArgbImage icon_;
    ArgbImage contents_;
    Rect placement_;
    bool open_ = false;
    bool borderless_ = false;
    int screenWidth_ = 1024;
    int screenHeight_ = 768;
    int tickMs_ = 0;
    int ticks_ = 0;
    int maxTicks_ = 4000;
    int tickPauseMs_ = 2;
    int shownCount_ = 0;
    std::deque<SplashEvent> events_;
    std::function<void(HeadlessSplashWindow&)> script_;
};

} // namespace vx::platform
