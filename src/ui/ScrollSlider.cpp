#include "ui/ScrollSlider.h"

#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

namespace vx {

bool ScrollSlider::onMouseDown(bool& capture, bool& takeFocus)
{
    takeFocus = false;
    if (!tracking && !released) {
        tracking = true;
        overshoot = 0;
        Trace::print("tracking slider");
        capture = true;
    } else {
        // Pressed again before the movement that would end the drag: the drag goes on.
        released = false;
        capture = false;
    }
    return true;
}

bool ScrollSlider::onMouseUp()
{
    released = true;
    Trace::print("stopped tracking slider");
    return true;
}

bool ScrollSlider::onMouseMove(int dx, int dy)
{
    if (released) {
        released = false;
        tracking = false;
    }
    if (!tracking)
        return false;
    // A slider outside a track has nothing to move along.
    if (!parent)
        return true;
    int& offset = vertical ? position.y : position.x;
    const int length = vertical ? size.y : size.x;
    const int trackLength = vertical ? parent->size.y : parent->size.x;
    overshoot += vertical ? dy : dx;
    int target = offset + overshoot;
    if (target < 0)
        target = 0;
    if (target + length > trackLength)
        target = trackLength - length;
    overshoot = offset + overshoot - target;
    offset = target;
    resetTransform();
    parent->onCommand(WindowCommandType::sliderMoved, name);
    return true;
}

} // namespace vx
