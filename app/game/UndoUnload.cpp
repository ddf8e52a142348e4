/*
 * Swaps a passenger and its transport on one hex, moving the unload order along with them.
 */
#include "app/game/UndoUnload.h"

#include "app/game/GameFlowState.h"
#include "world/HexState.h"

namespace vx {

void UndoUnload::undo()
{
    HexState* edit = GameFlowState::editState();
    std::shared_ptr<Unit> passenger;
    if (!edit || !transport || !edit->findUnit(passengerId, passenger) || !passenger)
        return;
    // Copied before the passenger is removed; the transport then takes the hex this frees.
    const HexCoord hex = passenger->position;
    edit->removeUnit(passengerId);
    edit->insertUnit(hex, 3, transport);
    GameFlowState::instance()->takeNewestPendingOrder(order);
}

void UndoUnload::redo()
{
    HexState* edit = GameFlowState::editState();
    if (!edit || !transport)
        return;
    int32_t unloaded = 0;
    // The transport still carries its passenger, so the original unload call can simply be
    // repeated.
    edit->unloadTransport(transport->id, unloaded);
    if (order)
        GameFlowState::instance()->pendingOrders.push_back(order);
}

} // namespace vx
