#pragma once

#include "world/Capturable.h"

namespace vx {

// A capturable that gives its owner one victory point at the end of every turn in which no enemy
// infantry stands on it.
class ControlPoint : public Capturable {
    VX_PERSISTABLE(ControlPoint)

public:
    static void bindFields(ObjectBinder<ControlPoint>& b) { b.base<Capturable>(); }
};

} // namespace vx
