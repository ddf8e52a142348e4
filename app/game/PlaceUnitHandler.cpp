/*
 * Lets the player put a bought unit on one of its allowed hexes, or calls the purchase off.
 * Activation marks the hexes and asks the screen to keep them in sight; a valid click then inserts
 * the unit, records the order and the undo step, and hands over to the selection handler. The
 * placed flag carries the outcome to deactivate, which is the one place where a purchase is
 * cancelled, whichever way the handler ends.
 */
#include "app/game/GameFlowState.h"

#include "app/game/GamePicker.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/TurnEditing.h"
#include "app/game/UndoPurchase.h"
#include "app/game/UndoStack.h"
#include "app/game/UnitSelectedHandler.h"
#include "app/screens/GameUi3.h"
#include "brask/InputEvent.h"
#include "brask/Trace.h"
#include "game/HexTerrain.h"
#include "world/BuyUnitOrder.h"
#include "world/HexState.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

namespace vx {

bool PlaceUnitHandler::activate()
{
    if (!unit)
        return false;
    TurnEditing::beginInput(cursorName, 16, 30, "select a starting hex to place " + unit->displayName() + "&press ESC to cancel");
    if (HexTerrain* terrain = TurnEditing::terrain()) {
        terrain->showPlacementHexes(placementOverlay, allowed.hexes);
        // The player places with the hexes in sight, clear of the panels.
        std::vector<Vector3> hexes;
        for (const HexCoord& hex : allowed.hexes) {
            const Vector2 middle = terrain->transform.hexToWorld(hex);
            // The map plane's second coordinate becomes the world's z, with the ground height as
            // y: a middle of (10, 20) on ground 3 gives (10, 3, 20).
            hexes.push_back({middle.x, terrain->groundHeight(middle, false), middle.y});
        }
        if (const auto& screen = GameFlowState::instance()->rootScreen)
            screen->keepInSight(std::move(hexes));
    }
    return true;
}

bool PlaceUnitHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                              std::string& popLabel)
{
    switch (event.type) {
    case InputEvent::leftDown:
        // After a successful placement further clicks are swallowed, as a second one would insert
        // the same unit and write its order again.
        if (!placed)
            place(event.a, event.b, pushOut, pushFlag, popLabel);
        return true;
    case InputEvent::keyDown:
        if (event.a != escape)
            return false;
        // Ending is enough to cancel: placed is still false, so deactivate gives the purchase
        // back.
        done = true;
        return true;
    case InputEvent::rightDown:
        done = true;
        return true;
    default:
        return false;
    }
}

// Runs its checks from cheapest to most binding, and the insertion is the last step that can fail.
// Each early return leaves done and the outputs alone, so the handler stays and the player can
// click another hex.
void PlaceUnitHandler::place(int32_t x, int32_t y, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                             std::string& popLabel)
{
    HexCoord hex;
    if (!GamePicker::pickHex(x, y, hex)) {
        Trace::print("pickhex failed");
        return;
    }
    if (!allowed.contains(hex)) {
        GameLogger::instance()->log("unit must be placed in your starting region!");
        return;
    }
    // Asked where the purchase is written: the turn may have ended for the player since it was bought.
    if (!canBuy()) {
        Trace::print("placement refused: the turn takes no purchase now");
        return;
    }
    HexState* state = GameContext::instance()->currentState;
    if (!state || !state->insertUnit(hex, placedOrientation, unit)) {
        Trace::print("insert unit failed");
        GameLogger::instance()->log("unable to place unit");
        return;
    }
    // Written after the insertion has succeeded, so a refused hex leaves neither an order nor an
    // undo record behind.
    GameFlowState::instance()->pendingOrders.push_back(
        std::make_shared<BuyUnitOrder>(sellerId, unit->id, "units/" + unit->name, hex));
    UndoStack::instance()->push(std::make_shared<UndoPurchase>(unit));
    unit->getDisplay()->purchased();
    popLabel = "base";
    pushOut = std::make_shared<UnitSelectedHandler>(true, unit);
    pushFlag = true;
    // Must be set by the time the handler is deactivated, or the unit just placed would be
    // cancelled as an abandoned purchase.
    placed = true;
    done = true;
}

void PlaceUnitHandler::deactivate()
{
    if (!placed) {
        Trace::print("place unit cancelled ");
        GameLogger::instance()->log("purchase unit cancelled ");
        if (HexState* state = GameContext::instance()->currentState)
            state->cancelPurchase(GameFlowState::localPlayerId(), *unit);
        GameFlowState::instance()->refreshPlayerInfo();
    }
    TurnEditing::endInput();
    if (HexTerrain* terrain = TurnEditing::terrain())
        terrain->clearPlacementHexes(placementOverlay);
    // The empty list replaces the hexes given in activate, so the screen no longer keeps them in
    // sight.
    if (const auto& screen = GameFlowState::instance()->rootScreen)
        screen->keepInSight({});
}

} // namespace vx
