#include "platform/headless/HeadlessWindow.h"

namespace vx::platform {

bool HeadlessWindow::open(const std::string& title, Style style, const Rect& placement)
{
    if (!error_.empty())
        return false;
    open_ = true;
    title_ = title;
    style_ = style;
    placement_ = placement;
    return true;
}

void HeadlessWindow::place(const Rect& placement)
{
    const bool resized = placement.width() != placement_.width() || placement.height() != placement_.height();
    placement_ = placement;
    // Like a real window, a new size is announced through a message.
    if (open_ && resized)
        events_.push_back({WindowEvent::Kind::SizeChanged, placement.width(), placement.height(), false});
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
