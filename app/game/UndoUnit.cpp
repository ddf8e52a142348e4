/*
 * Undo and redo share one route: find the unit by id in the edit state, select it, then set the
 * stored orders. Keeping the id instead of the object means each run works on whichever unit the
 * state holds under it.
 */
#include "app/game/UndoUnit.h"

#include "app/game/GameFlowState.h"
#include "app/game/TurnEditing.h"
#include "app/game/UnitSelectedHandler.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/Unit.h"

namespace vx {

namespace {

// The unit in the edit state, selected anew with these orders.
void selectWithOrders(int32_t unitId, const UnitOrders& orders, bool fromBase)
{
    HexState* state = GameFlowState::editState();
    std::shared_ptr<Unit> unit;
    if (!state || !state->findUnit(unitId, unit))
        return;
    auto& stack = *InputHandlerStack::instance();
    // Popped before the push, so that the new selection is not removed with the old handlers.
    if (fromBase)
        stack.popToLabel("base");
    stack.pushHandler(std::make_shared<UnitSelectedHandler>(true, unit));
    // A refusal is only traced; the unit stays selected.
    if (!TurnEditing::setOrders(*state, *unit, orders))
        Trace::print("unable to restore the orders of unit %d", unitId);
}

} // namespace

void UndoUnit::undo()
{
    selectWithOrders(unitId, before, false);
}

void UndoUnit::redo()
{
    selectWithOrders(unitId, after, true);
}

} // namespace vx
