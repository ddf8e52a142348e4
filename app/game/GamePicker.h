#pragma once

#include "world/HexCoord.h"

#include <cstdint>
#include <vector>

namespace vx {

class PickPredicate;

// Picking for the turn-editing input: the game's world, the current camera, the state on screen
// and the window manager's screen rectangle. Nothing is picked without a camera or a state.
class GamePicker {
public:
    // The hex of the terrain under the window position.
    static bool pickHex(int32_t x, int32_t y, HexCoord& out);
    // The units under the window position that the predicate accepts; true when there are any.
    static bool pickUnit(std::vector<int32_t>& out, int32_t x, int32_t y, const PickPredicate& predicate);
};

} // namespace vx
