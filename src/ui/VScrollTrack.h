#pragma once

#include "ui/ScrollTrack.h"

namespace vx {

// The track of a vertical scroll bar: the window named "track", holding the one named "slider". It has no
// input of its own: a press beside the slider does nothing, and the slider's commands pass through
// it to the bar.
class VScrollTrack : public ScrollTrack {
    VX_PERSISTABLE(VScrollTrack)

public:
    template <BinderOf<VScrollTrack> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    VScrollTrack()
        : ScrollTrack(true)
    {
    }
};

} // namespace vx
