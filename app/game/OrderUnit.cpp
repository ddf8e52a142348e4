/*
 * Checks that a unit may be ordered and then carries out one of four orders on it. Two kinds push
 * an input handler that collects further clicks, while the other two act on the unit at once.
 * Except when clearing orders, the handler stack is first unwound to a label, so leftover input
 * above it does not stay active.
 */
#include "app/game/OrderUnit.h"

#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/TransportUnload.h"
#include "brask/InputHandlerStack.h"
#include "world/HexState.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"

namespace vx {

OrderUnit::OrderUnit(int32_t unitId, Kind kind)
    : unitId_(unitId)
    , kind_(kind)
{
}

bool OrderUnit::can() const
{
    if (!canOrder())
        return false;
    const GameContext& game = *GameContext::instance();
    // The null test on currentState comes first in the chain, so findUnit is not reached through a
    // null state.
    std::shared_ptr<Unit> unit;
    // Orders are given on the edit state only, and only to the player's own units.
    return game.currentState && game.currentState == game.editState.get() &&
        game.currentState->findUnit(unitId_, unit) && unit && unit->playerId == GameFlowState::localPlayerId();
}

ActOutcome OrderUnit::act()
{
    InputHandlerStack& input = *InputHandlerStack::instance();
    switch (kind_) {
    case Kind::enterPath:
        input.popToLabel("selected");
        input.pushHandler(std::make_shared<MoveInputHandler>(unitId_));
        return ActOutcome::done;
    case Kind::clearOrders:
        GameContext::instance()->currentState->clearUnitOrders(unitId_);
        return ActOutcome::done;
    case Kind::aim:
        // Aiming unwinds to "move", not "selected", so the target handler sits on top of whatever
        // that label marks.
        input.popToLabel("move");
        input.pushHandler(std::make_shared<TargetInputHandler>(unitId_));
        return ActOutcome::done;
    case Kind::unload:
        input.popToLabel("selected");
        return doneOrRefused(unloadTransportRecorded(unitId_));
    }
    return ActOutcome::refused;
}

} // namespace vx
