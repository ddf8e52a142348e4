#pragma once

#include "ui/ScrollSlider.h"

namespace vx {

// The slider of a horizontal scroll bar: the window named "slider" inside the track, dragged along x.
class HScrollSlider : public ScrollSlider {
    VX_PERSISTABLE(HScrollSlider)

public:
    template <BinderOf<HScrollSlider> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    HScrollSlider()
        : ScrollSlider(false)
    {
    }
};

} // namespace vx
