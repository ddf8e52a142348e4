#pragma once

#include "brask/ui/ScrollSlider.h"

namespace vx {

// The slider of a horizontal scroll bar: the window named "slider" inside the track, dragged along x.
class HScrollSlider : public ScrollSlider {
    VX_PERSISTABLE(HScrollSlider)

public:
    static void bindFields(ObjectBinder<HScrollSlider>& b) { b.base<Window>(); }

    HScrollSlider()
        : ScrollSlider(false)
    {
    }
};

} // namespace vx
