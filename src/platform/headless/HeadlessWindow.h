#pragma once

#include "platform/Window.h"

#include <deque>
#include <vector>

namespace vx::platform {

// A window that exists only in memory: tests queue its messages and read back what the game did
// to it. The screen is 1024 x 768 unless a test says otherwise; the client area is the whole
// window in both styles unless a test gives the window a frame.
class HeadlessWindow : public Window {
public:
    bool open(const std::string& title, Style style, const Rect& placement) override;
    bool isOpen() const override { return open_; }
    std::string error() const override { return error_; }

    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }
    void setTitle(const std::string& title) override { title_ = title; }
    void setIcon(const uint32_t* argb, int width, int height) override
    {
        icon_.assign(argb, argb + static_cast<size_t>(width) * static_cast<size_t>(height));
        iconWidth_ = width;
    }
    void setStyle(Style style) override { style_ = style; }
    Style style() const override { return style_; }
    // The client area is held at the minimum size or larger, as a window system does.
    void place(const Rect& placement) override;
    void keepMinimumSize(int width, int height) override;

    Rect windowRect() const override { return placement_; }
    Rect clientRect() const override
    {
        return {0, 0, placement_.width() - frame_.left - frame_.right, placement_.height() - frame_.top - frame_.bottom};
    }
    Point clientOrigin() const override { return {placement_.left + frame_.left, placement_.top + frame_.top}; }
    Rect screenRect() const override { return screen_; }

    std::optional<WindowEvent> nextEvent() override;
    void postQuit() override { events_.push_back({WindowEvent::Kind::Quit}); }
    // Records the call and answers what the test set (false unless told).
    bool flash(int count) override
    {
        flashes_.push_back(count);
        return flashAnswer_;
    }

    // Scripting.
    void pushEvent(const WindowEvent& event) { events_.push_back(event); }
    void setScreenRect(const Rect& screen) { screen_ = screen; }
    // The thickness of the frame on each side (a title bar on top), which the client area lies
    // inside; none unless a test sets one.
    void setFrame(const Rect& thickness) { frame_ = thickness; }
    // The next open() fails with this message.
    void failOpen(const std::string& error) { error_ = error; }
    // What flash() answers from now on: whether the window was active.
    void setFlashAnswer(bool wasActive) { flashAnswer_ = wasActive; }

    const std::string& title() const { return title_; }
    bool shown() const { return shown_; }
    size_t pendingEvents() const { return events_.size(); }
    // The count of every flash() call, oldest first.
    const std::vector<int>& flashes() const { return flashes_; }
    const std::vector<uint32_t>& icon() const { return icon_; }
    int iconWidth() const { return iconWidth_; }

private:
    bool open_ = false;
    bool shown_ = false;
    std::string title_;
    std::string error_;
    Style style_ = Style::Decorated;
    Rect placement_;
    Rect screen_{0, 0, 1024, 768};
    Rect frame_;
    int minimumWidth_ = 0;
    int minimumHeight_ = 0;
    std::deque<WindowEvent> events_;
    std::vector<int> flashes_;
    bool flashAnswer_ = false;
    std::vector<uint32_t> icon_;
    int iconWidth_ = 0;
};

} // namespace vx::platform
