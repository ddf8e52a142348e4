#pragma once

#include "world/HexCoord.h"
#include "world/MovementMode.h"

#include <cstdint>
#include <vector>

namespace vx {

// A unit's orders as the turn editing and the order kinds exchange them.
struct UnitOrders {
    std::vector<HexCoord> path;
    int32_t target = 0;
    MovementMode movement = MovementMode::Path;
};

} // namespace vx
