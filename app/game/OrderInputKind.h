#pragma once

#include <cstdint>

namespace vx {

// What an order maker asks the player for next. No maker asks for a player; the card input takes
// no input for it.
enum OrderInputKind : int32_t {
    HexInput = 0,
    UnitInput = 1,
    PlayerInput = 2,
};

} // namespace vx
