#pragma once

#include "world/HexCoord.h"
#include "world/UnitOrders.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class GameUi3;
class HexState;
class HexTerrain;
class PickPredicate;
class Player;
class Unit;

// What the turn-editing input handlers share: the root screen, the shown and edited states, the
// local player, picking under the mouse, their cursors and applying a unit's orders. Each answers
// "none" (null, false) while the part it needs is missing, so that a handler works on whatever
// exists at the moment.
class TurnEditing {
public:
    // The root screen the game shows; null before the application put one up.
    static std::shared_ptr<GameUi3> ui();
    // The state shown (`GameContext::currentState`) and the state the turn is edited in.
    static HexState* currentState();
    static HexState* editState();
    // The player whose view is shown, and his record in the edit state.
    static uint32_t localPlayerId();
    static Player* localPlayer();
    // The world's terrain, when it is a hex terrain.
    static HexTerrain* terrain();

    // Picking (`Picker`) on the current state, the world, the current camera and the screen
    // rectangle; nothing without a state or a camera.
    static bool pickHex(int32_t x, int32_t y, HexCoord& out);
    static bool pickUnit(std::vector<int32_t>& out, int32_t x, int32_t y, const PickPredicate& predicate);

    // Loads the image of the folder "cursors" with its hot spot and pushes it on the window
    // manager's cursor stack; a cursor that cannot be loaded is traced and pushed all the same, so
    // that the handler's later pop stays balanced.
    static void pushCursor(const std::string& name, int32_t hotSpotX, int32_t hotSpotY);
    static void popCursor();
    // The cursor as above and the prompt on the root screen (two lines split at '&'), for the
    // length of one input; endInput takes both away again.
    static void beginInput(const std::string& cursor, int32_t hotSpotX, int32_t hotSpotY, const std::string& prompt);
    static void endInput();

    // The unit's orders as the turn rules set them (path, priority target, pursuit), on the state
    // and the current map; false when the rules refuse them or there is no map.
    static bool setOrders(HexState& state, Unit& unit, const UnitOrders& orders);
    // Pursuit of the target by the unit, on the state and the current map.
    static bool pursue(HexState& state, Unit& unit, int32_t targetId);
};

} // namespace vx
