#pragma once

#include "brask/ui/Window.h"

namespace vx {

// The replay controls of the root screen, shown instead of the order menu while a replay is
// watched.
class ReplayGame : public Window {
    VX_PERSISTABLE(ReplayGame)

public:
    static void bindFields(ObjectBinder<ReplayGame>& b) { b.base<Window>(); }

    ReplayGame() = default;
};

} // namespace vx
