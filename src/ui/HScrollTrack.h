#pragma once

#include "ui/ScrollTrack.h"

namespace vx {

// The track of a horizontal scroll bar: the window named "track", holding the one named "slider". It has no
// input of its own: a press beside the slider does nothing, and the slider's commands pass through
// it to the bar.
class HScrollTrack : public ScrollTrack {
    VX_PERSISTABLE(HScrollTrack)

public:
    template <BinderOf<HScrollTrack> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    HScrollTrack()
        : ScrollTrack(false)
    {
    }
};

} // namespace vx
