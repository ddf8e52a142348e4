/*
 * Acts out a splash window against a simulated screen. open works out the placement, starts with
 * opaque black contents and queues an activation; show composes a picture into those contents;
 * nextEvent drains the queue, then turns to the script, then to a counted tick. A failure text set
 * beforehand makes open return false with only error_ changed.
 */
#include "platform/headless/HeadlessSplashWindow.h"

#include <chrono>
#include <thread>

namespace vx::platform {

bool HeadlessSplashWindow::open(const std::string& title, int width, int height, const ArgbImage& icon, int tickMs)
{
    if (!failure_.empty()) {
        error_ = failure_;
        return false;
    }
    title_ = title;
    icon_ = icon;
    tickMs_ = tickMs;
    // Only an exact match with the screen size is borderless and sits at 0, 0. Otherwise the
    // window is centred: 400 x 300 on 1024 x 768 gives left 312 and top 234.
    borderless_ = screenWidth_ == width && screenHeight_ == height;
    const int left = borderless_ ? 0 : (screenWidth_ - width) / 2;
    const int top = borderless_ ? 0 : (screenHeight_ - height) / 2;
    placement_ = {left, top, left + width, top + height};
    contents_ = ArgbImage(width, height, 0xff000000u);
    open_ = true;
    // Shown, the window is activated, as on the desktop.
    events_.push_front({SplashEvent::Kind::Activated});
    return true;
}

void HeadlessSplashWindow::show(const ArgbImage& picture)
{
    for (int y = 0; y < contents_.height(); ++y) {
        for (int x = 0; x < contents_.width(); ++x) {
            const bool inside = x < picture.width() && y < picture.height();
            // Alpha is forced to opaque. A picture larger than the window is cropped, and a
            // smaller one leaves black to its right and below.
            contents_.setPixel(x, y, inside ? (picture.pixel(x, y) | 0xff000000u) : 0xff000000u);
        }
    }
    ++shownCount_;
}

SplashEvent HeadlessSplashWindow::nextEvent()
{
    if (events_.empty() && script_)
        script_(*this);
    if (!events_.empty()) {
        const SplashEvent event = events_.front();
        events_.pop_front();
        return event;
    }
    if (ticks_ >= maxTicks_)
        return {SplashEvent::Kind::Quit};
    ++ticks_;
    std::this_thread::sleep_for(std::chrono::milliseconds(tickPauseMs_));
    return {SplashEvent::Kind::Tick};
}

} // namespace vx::platform
