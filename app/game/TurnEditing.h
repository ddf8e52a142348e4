#pragma once

#include "world/UnitOrders.h"

#include <cstdint>
#include <string>

namespace vx {

class HexState;
class HexTerrain;
class Unit;

// What the unit input handlers share beyond the game-state flow's records: the world's hex
// terrain, their cursors and prompts, and a unit's orders set on the edit state as the turn rules
// set them.
class TurnEditing {
public:
    // The world's terrain, when it is a hex terrain.
    static HexTerrain* terrain();

    // Loads the image of the folder "cursors" with its hot spot and pushes it on the window
    // manager's cursor stack; a cursor that cannot be loaded is pushed all the same, so that the
    // handler's later pop stays balanced.
    static void pushCursor(const std::string& name, int32_t hotSpotX, int32_t hotSpotY);
    static void popCursor();
    // The cursor as above and the prompt on the root screen (two lines split at '&'), for the
    // length of one input; endInput takes both away again.
    static void beginInput(const std::string& cursor, int32_t hotSpotX, int32_t hotSpotY, const std::string& prompt);
    static void endInput();

    // The unit's orders (path, priority target with its path, pursuit) on the state and the
    // current map; false when the rules refuse them or there is no map.
    static bool setOrders(HexState& state, Unit& unit, const UnitOrders& orders);
    // Pursuit of the target by the unit, on the state and the current map.
    static bool pursue(HexState& state, Unit& unit, int32_t targetId);
};

} // namespace vx
