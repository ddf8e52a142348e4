/*
 * Turns map clicks into movement orders for one unit. A right click either opens a popup, whose
 * answer comes back later as a unitChosen or hexChosen event, or goes straight to setting a
 * destination. Both the destination and the pursuit path check that the turn still takes orders,
 * look the unit up afresh by id, snapshot its orders before and after the change, and push the
 * pair as an undo record. Refusals return before the unit's orders are touched.
 */
#include "app/game/GameFlowState.h"

#include "app/game/GamePicker.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/TurnEditing.h"
#include "app/game/UndoStack.h"
#include "app/game/UndoUnit.h"
#include "brask/Assert.h"
#include "brask/InputEvent.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "game/NotPursuableUnit.h"
#include "game/UnitPopupHandler.h"
#include "game/World.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <algorithm>
#include <vector>

namespace vx {

// The shared counter is read and then raised, so two handlers in a row get, say, 7 and 8, and a
// popup opened by the first cannot answer to the second.
MoveInputHandler::MoveInputHandler(int32_t unitId)
    : unitId(unitId), handlerNumber(GameFlowState::instance()->nextHandlerNumber++)
{
}

bool MoveInputHandler::activate()
{
    InputHandlerStack::instance()->setLabel("move");
    // Paired with endInput in deactivate.
    TurnEditing::beginInput(cursorName, 15, 15, prompt);
    const HexState* state = GameContext::instance()->currentState;
    // Without a current state the lookup is skipped and counts as not found. The order methods do
    // not use this pointer; they find the unit again by its id.
    const bool found = state && state->findUnit(unitId, unit);
    ASSERT(found, "unit id not found for move");
    return true;
}

void MoveInputHandler::deactivate()
{
    TurnEditing::endInput();
}

bool MoveInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                              std::string& popLabel)
{
    switch (event.type) {
    case InputEvent::keyDown:
        if (event.a != escape)
            return false;
        Trace::print("exiting move on ESC");
        popLabel = "base";
        return true;
    case InputEvent::unitChosen:
        // A choice carrying another handler's number is left unconsumed.
        if (event.b != handlerNumber)
            return false;
        pursue(event.a);
        return true;
    case InputEvent::hexChosen:
        setDestination(HexCoord(event.a, event.b));
        return false;
    case InputEvent::rightDown:
        onRightDown(event.a, event.b, pushOut, pushFlag);
        // Consumed whatever came of it, even when no hex was hit or the destination was refused.
        return true;
    default:
        return false;
    }
}

void MoveInputHandler::onRightDown(int32_t x, int32_t y, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag)
{
    HexState* state = GameContext::instance()->currentState;
    if (!state)
        return;
    std::vector<int32_t> ids;
    GamePicker::pickUnit(ids, x, y, NotPursuableUnit(*state, GameFlowState::localPlayerId()));
    // Stationary units are dropped from the candidates, so a click on nothing but a building falls
    // through to the hex pick below and makes its hex the destination.
    std::erase_if(ids, [state](int32_t id) {
        std::shared_ptr<Unit> picked;
        return state->findUnit(id, picked) && picked->stationary;
    });
    HexCoord hex;
    if (!ids.empty()) {
        auto popup = std::make_shared<UnitPopupHandler>(std::move(ids), handlerNumber, *state, *World::instance(),
                                                        *WindowManager::instance());
        // The popup learns the hex only if there is one under the cursor; a miss does not stop it
        // from opening.
        if (GamePicker::pickHex(x, y, hex))
            popup->setHex(hex);
        pushOut = std::move(popup);
        pushFlag = true;
        return;
    }
    if (!GamePicker::pickHex(x, y, hex)) {
        Trace::print("pickhex failed");
        return;
    }
    Trace::print("hex: %d, %d", hex.x, hex.y);
    setDestination(hex);
}

bool MoveInputHandler::setDestination(const HexCoord& hex, bool recorded)
{
    // Asked where the path is written: the turn may have been submitted or surrendered since the
    // unit was selected.
    if (!canOrder()) {
        Trace::print("add path refused: the turn takes no orders now");
        return false;
    }
    HexState* state = GameContext::instance()->currentState;
    const std::shared_ptr<HexMap> map = currentMap();
    std::shared_ptr<Unit> mover;
    UnitOrders before;
    // The orders are read here, ahead of any change, because they become the undo side of the
    // record.
    if (!state || !map || !state->findUnit(unitId, mover) || !state->getUnitOrders(unitId, before)) {
        Trace::print("add path failed");
        return false;
    }
    std::vector<HexCoord> route;
    // For the unit's own hex the route stays empty and the checks are skipped, so the code below
    // only clears the path. For another hex, an own blocking unit standing there refuses the order
    // only while its path is empty; one with a path is expected to leave.
    if (hex != mover->position) {
        // Nor onto one of them: the unit would wait beside it all turn.
        for (const std::shared_ptr<Unit>& other : state->units)
            if (other && other != mover && other->position == hex && other->playerId == mover->playerId &&
                other->blocking && other->getPath().empty()) {
                Trace::print("add path failed");
                // A building never moves: asking the player to move it first would send him looking
                // for an order that does not exist.
                GameLogger::instance()->log("Your " + other->displayName() +
                    (other->stationary ? " stands on that hex and cannot move: choose another hex."
                                       : " stands on that hex: move it first, or choose another hex."));
                return false;
            }
        // The rules let no unit through the side's units that stay where they are: a path
        // through one would leave the unit waiting there all turn.
        if (!mover->findPath(state->units, *map, mover->position, hex, route, true)) {
            Trace::print("add path failed");
            std::vector<HexCoord> through;
            // This second search, which lets the path through the side's own units, only picks the
            // message: if it succeeds, those units are the obstacle, otherwise the hex cannot be
            // reached at all. Its route is thrown away.
            GameLogger::instance()->log(mover->findPath(state->units, *map, mover->position, hex, through, false)
                    ? "Your own units block the way there: move them first, or choose another hex."
                    : "Your " + mover->displayName() + " cannot reach that hex.");
            return false;
        }
    }
    // The destination replaces the old path; on the unit's own hex the path is simply gone.
    mover->clearPath();
    mover->extendPath(route, *map);
    UnitOrders after;
    state->getUnitOrders(unitId, after);
    if (recorded)
        UndoStack::instance()->push(std::make_shared<UndoUnit>(unitId, before, after));
    return true;
}

void MoveInputHandler::pursue(int32_t targetId)
{
    if (!canOrder()) {
        Trace::print("pursue refused: the turn takes no orders now");
        return;
    }
    HexState* state = GameContext::instance()->currentState;
    std::shared_ptr<Unit> mover;
    std::shared_ptr<Unit> target;
    // The target was chosen in a popup and may no longer be found; then nothing changes.
    if (!state || !state->findUnit(unitId, mover) || !state->findUnit(targetId, target))
        return;
    // A building stands still: heading for its hex is all there is to do. This extension is not
    // recorded for undo.
    if (target->stationary) {
        setDestination(target->position, false);
        return;
    }
    if (!GameFlowState::localPlayer())
        return;
    // Tested again on the id that came back, whatever the popup listed.
    if (!state->isOtherPlayersUnit(targetId, GameFlowState::localPlayerId())) {
        GameLogger::instance()->log("you can only pursue enemy units");
        return;
    }
    UnitOrders before;
    // Must precede TurnEditing::pursue, which changes these orders; read later, undo would restore
    // the pursuit itself.
    state->getUnitOrders(unitId, before);
    // On failure neither the game log line nor an undo record is made.
    if (!TurnEditing::pursue(*state, *mover, targetId)) {
        Trace::print("pursue failed");
        return;
    }
    GameLogger::instance()->log("pursuing " + target->displayName());
    UnitOrders after;
    state->getUnitOrders(unitId, after);
    UndoStack::instance()->push(std::make_shared<UndoUnit>(unitId, before, after));
}

} // namespace vx
