/*
 * Keeps the window rectangle and a first-in, first-out queue of events. open and place both push
 * the right and bottom edges out until the frame and the minimum client size fit, so left and top
 * stay as asked. Only place announces a new size; open queues nothing.
 */
#include "platform/headless/HeadlessWindow.h"

#include <algorithm>

namespace vx::platform {

bool HeadlessWindow::open(const std::string& title, Style style, const Rect& placement)
{
    if (!error_.empty())
        return false;
    open_ = true;
    title_ = title;
    style_ = style;
    placement_ = placement;
    // With a frame of 8 on the left and right, a minimum width of 640 and left at 100, right
    // becomes at least 100 + 8 + 8 + 640 = 756.
    placement_.right = std::max(placement_.right, placement_.left + frame_.left + frame_.right + minimumWidth_);
    placement_.bottom = std::max(placement_.bottom, placement_.top + frame_.top + frame_.bottom + minimumHeight_);
    return true;
}

void HeadlessWindow::place(const Rect& wanted)
{
    Rect placement = wanted;
    placement.right = std::max(placement.right, placement.left + frame_.left + frame_.right + minimumWidth_);
    placement.bottom = std::max(placement.bottom, placement.top + frame_.top + frame_.bottom + minimumHeight_);
    // Compared after the minimum is applied, so shrinking a window already at its minimum is no
    // resize, and neither is a pure move.
    const bool resized = placement.width() != placement_.width() || placement.height() != placement_.height();
    placement_ = placement;
    // Like a real window, a new size is announced through a message.
    if (open_ && resized)
        events_.push_back({WindowEvent::Kind::SizeChanged, placement.width(), placement.height(), false});
}

void HeadlessWindow::keepMinimumSize(int width, int height)
{
    minimumWidth_ = std::max(0, width);
    minimumHeight_ = std::max(0, height);
    // Placing the window where it already is makes it grow if it is now too small. Before opening,
    // the minimums are only stored, and open applies them.
    if (open_)
        place(placement_);
}

std::optional<WindowEvent> HeadlessWindow::nextEvent()
{
    if (events_.empty())
        return std::nullopt;
    WindowEvent event = events_.front();
    events_.pop_front();
    return event;
}

} // namespace vx::platform
