#pragma once

#include "ui/Window.h"

namespace vx {

// What the horizontal and vertical sliders share: a drag through the window manager's mouse
// capture that moves the slider along its axis inside its parent, the track. The slider follows
// the pointer exactly and stops at the track's ends; the pointer's way past an end is kept as
// overshoot, so the slider moves back only once the pointer has come back to where it left the end.
// Every movement of a drag sends command 5 with the slider's name to the track. The drag ends at
// the first movement after the release.
class ScrollSlider : public Window {
public:
    // Starts a drag and asks for the capture; a press while releasing goes on with the drag.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    bool onMouseUp() override;
    // False, ending the capture, when no drag is on.
    bool onMouseMove(int dx, int dy) override;

    bool isTracking() const { return tracking; }
    bool isReleased() const { return released; }
    int getOvershoot() const { return overshoot; }

protected:
    explicit ScrollSlider(bool isVertical)
        : vertical(isVertical)
    {
    }
    ScrollSlider(const ScrollSlider&) = default;

    bool tracking = false;
    bool released = false;
    int overshoot = 0;

private:
    bool vertical;
};

} // namespace vx
