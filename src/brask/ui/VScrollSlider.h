#pragma once

#include "brask/ui/ScrollSlider.h"

namespace vx {

// The slider of a vertical scroll bar: the window named "slider" inside the track, dragged along y.
class VScrollSlider : public ScrollSlider {
    VX_PERSISTABLE(VScrollSlider)

public:
    static void bindFields(ObjectBinder<VScrollSlider>& b) { b.base<Window>(); }

    VScrollSlider()
        : ScrollSlider(true)
    {
    }
};

} // namespace vx
