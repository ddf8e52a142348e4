#pragma once

#include "ui/ScrollSlider.h"

namespace vx {

// The slider of a vertical scroll bar: the window named "slider" inside the track, dragged along y.
class VScrollSlider : public ScrollSlider {
    VX_PERSISTABLE(VScrollSlider)

public:
    template <BinderOf<VScrollSlider> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    VScrollSlider()
        : ScrollSlider(true)
    {
    }
};

} // namespace vx
