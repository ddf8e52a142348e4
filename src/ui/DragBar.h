#pragma once

#include "ui/Control.h"

namespace vx {

// The title bar of a movable dialog: while the left button is held on it, the mouse capture of the
// window manager feeds it the movements and it moves its parent by them. The parent may go off
// screen: nothing pulls it back.
class DragBar : public Control {
    VX_PERSISTABLE(DragBar)

public:
    template <BinderOf<DragBar> Binder>
    static void bindFields(Binder& b) { b.template base<Control>(); }

    DragBar() = default;

    // Captures the mouse, whatever the enabled flag says.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    bool onMouseUp() override;
    // False (ending the capture) once the button is up.
    bool onMouseMove(int dx, int dy) override;

    bool isDragging() const { return dragging; }

private:
    bool dragging = false;
};

} // namespace vx
