/*
 * Unloads a transport in the edit state and, only if that succeeds, adds the undo record and the
 * pending order that belong to it.
 */
#include "app/game/TransportUnload.h"

#include "app/game/GameFlowState.h"
#include "app/game/UndoStack.h"
#include "app/game/UndoUnload.h"
#include "world/HexState.h"
#include "world/UnloadOrder.h"

#include <memory>

namespace vx {

bool unloadTransportRecorded(int32_t transportId)
{
    HexState* edit = GameFlowState::editState();
    std::shared_ptr<Unit> transport;
    if (!edit || !edit->findUnit(transportId, transport) || !transport)
        return false;
    int32_t passengerId = 0;
    if (!edit->unloadTransport(transportId, passengerId))
        return false;
    // The record keeps the transport found before the unload, because undo inserts that same
    // object again.
    UndoStack::instance()->push(std::make_shared<UndoUnload>(passengerId, transport));
    auto order = std::make_shared<UnloadOrder>();
    order->unitId = transportId;
    GameFlowState::instance()->pendingOrders.push_back(order);
    return true;
}

} // namespace vx
