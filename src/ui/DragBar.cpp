#include "ui/DragBar.h"

#include "brask/Trace.h"
#include "ui/ScreenRect.h"

namespace vx {

VX_DEFINE_PERSISTABLE(DragBar)
VX_REGISTER_PERSISTABLE(DragBar)

bool DragBar::onMouseDown(bool& capture, bool& takeFocus)
{
    takeFocus = false;
    dragging = true;
    capture = true;
    return true;
}

bool DragBar::onMouseUp()
{
    Trace::printChannels(TraceChannel::WindowEvents, "drag stop");
    dragging = false;
    return false;
}

bool DragBar::onMouseMove(int dx, int dy)
{
    if (!dragging)
        return false;
    Trace::printChannels(TraceChannel::WindowEvents, "drag window %d, %d", dx, dy);
    // A bar on its own has nothing to move; it keeps the capture until the release.
    if (!parent)
        return true;
    // A centring or attaching controller would put the dialog back.
    parent->removeControllers();
    parent->position.x += dx;
    parent->position.y += dy;
    const Vector2i screen = ScreenRect::instance()->size();
    parent->layout(screen, {0, 0, screen.x, screen.y});
    return true;
}

} // namespace vx
