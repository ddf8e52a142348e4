#pragma once

#include "world/Order.h"

namespace vx {

// The player gives the game up.
class SurrenderOrder : public Order {
    VX_PERSISTABLE(SurrenderOrder)
};

} // namespace vx
