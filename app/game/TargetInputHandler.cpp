/*
 * Turns a click into a priority target for the unit given by unitId. activate finds that unit and
 * switches the orders panel and the cursor to targeting; deactivate ends both. In between, handle
 * reduces a click to one unit id: a single unit under the cursor goes straight to setTarget, while
 * several push a popup, whose choice comes back as a unitChosen event. When setTarget accepts, the
 * stack is popped to "move".
 */
#include "app/game/GameFlowState.h"

#include "app/game/GamePicker.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/TurnEditing.h"
#include "app/game/UndoStack.h"
#include "app/game/UndoUnit.h"
#include "app/screens/GameUi3.h"
#include "brask/Assert.h"
#include "brask/InputEvent.h"
#include "brask/Trace.h"
#include "game/PickPredicateAll.h"
#include "game/UnitPopupHandler.h"
#include "game/World.h"
#include "ui/WindowManager.h"
#include "world/HexState.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <vector>

namespace vx {

bool TargetInputHandler::activate()
{
    const HexState* state = GameContext::instance()->currentState;
    const bool found = state && state->findUnit(unitId, unit);
    ASSERT(found, "unit id not found for move");
    // The screen or its orders panel may be absent; targeting then goes on without the panel
    // showing it.
    if (const std::shared_ptr<GameUi3>& ui = GameFlowState::instance()->rootScreen; ui && ui->unitOrders)
        ui->unitOrders->setTargeting(true);
    TurnEditing::beginInput(cursorName, 0, 0, prompt);
    return true;
}

void TargetInputHandler::deactivate()
{
    if (const std::shared_ptr<GameUi3>& ui = GameFlowState::instance()->rootScreen; ui && ui->unitOrders)
        ui->unitOrders->setTargeting(false);
    TurnEditing::endInput();
}

bool TargetInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                                std::string& popLabel)
{
    switch (event.type) {
    case InputEvent::keyDown:
        // Other keys are reported as not handled, and targeting stays on.
        if (event.a != escape)
            return false;
        Trace::print("exiting move on ESC");
        done = true;
        return true;
    case InputEvent::rightDown:
        Trace::print("exiting move on right-click");
        done = true;
        return true;
    case InputEvent::unitChosen:
        if (setTarget(event.a))
            popLabel = "move";
        // Handled even when the target was refused: with no pop label set, this handler stays and
        // the player can choose again.
        return true;
    case InputEvent::leftDown: {
        HexState* state = GameContext::instance()->currentState;
        const Vector2i& mouse = WindowManager::instance()->cursorPosition();
        std::vector<int32_t> ids;
        GamePicker::pickUnit(ids, mouse.x, mouse.y, PickPredicateAll());
        // With no unit under the cursor nothing changes, but the click still counts as handled.
        if (ids.size() == 1) {
            if (setTarget(ids.front()))
                popLabel = "move";
        } else if (ids.size() > 1 && state) {
            pushOut = std::make_shared<UnitPopupHandler>(std::move(ids), 0, *state, *World::instance(),
                                                         *WindowManager::instance());
            pushFlag = true;
        }
        return true;
    }
    default:
        return false;
    }
}

bool TargetInputHandler::setTarget(int32_t targetId)
{
    // Asked where the target is written: the turn may have ended for the player since.
    if (!canOrder()) {
        Trace::print("target refused: the turn takes no orders now");
        return false;
    }
    HexState* state = GameContext::instance()->currentState;
    std::shared_ptr<Unit> target;
    // Both units are looked up anew, as either may have gone from the state since activate or
    // since the popup opened.
    if (!state || !state->findUnit(unitId, unit) || !state->findUnit(targetId, target))
        return false;
    if (!GameFlowState::localPlayer())
        return false;
    const uint32_t local = GameFlowState::localPlayerId();
    if (!state->isOtherPlayersUnit(targetId, local) && !state->isNeutralUnit(targetId)) {
        GameLogger::instance()->log("you can only target enemy units!");
        return false;
    }
    // The orders are read on both sides of the change, so that the undo record holds the two
    // states; refusals return earlier and leave no record.
    UnitOrders before;
    state->getUnitOrders(unitId, before);
    unit->setPriorityTarget(targetId, state->units);
    UnitOrders after;
    state->getUnitOrders(unitId, after);
    UndoStack::instance()->push(std::make_shared<UndoUnit>(unitId, before, after));
    GameLogger::instance()->log("targeting " + target->displayName());
    return true;
}

} // namespace vx
