/*
 * Turns the pick of one infantry unit into a boarding that shows in the edit state at once. The
 * card is charged at the start, the pick is screened, the unit is swapped for a cloned transport
 * that carries it, and the order then records the ids of both. The two units and the saved orders
 * are stored together with the complete flag, and cancel and redo touch the units only when that
 * flag is set. Those two undo each other: one swaps the transport out, the other swaps it in
 * again.
 */
#include "app/game/TransportMaker.h"

#include "app/game/CardTargets.h"
#include "brask/Trace.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/TransportUnit.h"
#include "world/cards/TransportCard.h"
#include "world/cards/UnitSwap.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TransportMaker)
VX_REGISTER_PERSISTABLE(TransportMaker)

bool TransportMaker::start(HexState* state, std::shared_ptr<HexMap> currentMap)
{
    if (!OrderMaker::start(state, std::move(currentMap)) || !desc)
        return false;
    return charge("transport", desc->cost);
}

bool TransportMaker::nextInput(int32_t& kind, std::string& promptOut)
{
    // One unit is all the card needs. As long as addUnit has not succeeded, the same request is
    // given again, so a refused pick leads to another.
    if (complete)
        return false;
    kind = UnitInput;
    promptOut = prompt;
    return true;
}

bool TransportMaker::validateUnit(int32_t unitId, std::string& error)
{
    // A unit that is not there is named as such, not as somebody else's.
    const std::shared_ptr<Unit> unit = CardTargets::find(*editState, unitId, error);
    if (!unit)
        return false;
    if (!CardTargets::friendly(*editState, unitId, localPlayerId(), desc->cardName, error))
        return false;
    if (unit->unitType != UnitType::Infantry) {
        error = "only infantry units can use the transport";
        return false;
    }
    // Marked infantry may board only when the card's description allows it.
    if (unit->buffs.isMarked() && !desc->marked) {
        error = "cannot be applied to marked units";
        return false;
    }
    return true;
}

bool TransportMaker::addUnit(int32_t unitId)
{
    if (complete)
        return false;
    std::shared_ptr<Unit> boarding;
    if (!editState->findUnit(unitId, boarding))
        return false;
    // The transport is made and checked before the infantry leaves play or loses its orders.
    const std::shared_ptr<TransportUnit> vehicle =
        desc->transport ? std::dynamic_pointer_cast<TransportUnit>(cloneUnit(*desc->transport)) : nullptr;
    // Null when the card has no prototype, and also when the clone is not a TransportUnit.
    if (!vehicle) {
        Trace::print("transport card has no transport unit");
        return false;
    }
    vehicle->resetState();
    vehicle->setOwner(localPlayerId());
    // The infantry still stands on this hex, so its id goes along with the question.
    if (!editState->canInsertUnit(boarding->position, *vehicle, boarding->id)) {
        Trace::print("transport cannot stand on the hex of unit %d", boarding->id);
        return false;
    }
    const UnitOrders orders = boarding->getOrders();
    const bool wasBlind = boarding->blind;
    // The id is taken from the state's counter and handed back if the swap fails: with nextId at
    // 41 the vehicle gets 41, the counter goes to 42, and a failure returns it to 41.
    vehicle->id = editState->nextId++;
    vehicle->loadPassenger(boarding);
    if (!UnitSwap::swap(*editState, boarding, vehicle)) {
        // The infantry is back on its hex with a display and its orders; nobody saw the id.
        vehicle->dropPassenger();
        boarding->blind = wasBlind;
        --editState->nextId;
        Trace::print("failed to insert transport unit");
        return false;
    }
    // Members are written only once the swap has succeeded, so a failed attempt leaves complete
    // false. The orders were copied before boarding, which is why they can be cleared here.
    savedOrders = orders;
    boarding->clearOrders();
    passenger = boarding;
    transport = vehicle;
    complete = true;
    return true;
}

bool TransportMaker::makeOrder(std::shared_ptr<Order>& order)
{
    auto card = std::make_shared<TransportCard>();
    card->cardCode = cardName;
    card->cardSlot = cardSlot;
    card->passengerId = passenger ? static_cast<uint32_t>(passenger->id) : 0;
    card->transportId = transport ? static_cast<uint32_t>(transport->id) : 0;
    order = std::move(card);
    return true;
}

void TransportMaker::restorePassengerOrders()
{
    if (map)
        passenger->setPath(savedOrders.path, *map);
    // A plain path is fully restored by now; the other modes also need their target, and its
    // position is looked up among the units now in the edit state.
    if (savedOrders.movement == MovementMode::Path)
        return;
    passenger->target = savedOrders.target;
    passenger->movement = savedOrders.movement;
    passenger->clearPursuitCache();
    passenger->refreshTargetPosition(editState->units);
}

void TransportMaker::cancel()
{
    // The refund comes before the check, so a card cancelled before its pick also returns its
    // cost.
    refund("transport", desc->cost);
    if (!complete)
        return;
    std::shared_ptr<Unit> inPlay;
    // A matching id is not enough: the unit in play must be the very object this maker placed.
    if (!editState->findUnit(transport->id, inPlay) || inPlay != transport)
        return;
    const bool wasBlind = passenger->blind;
    if (!UnitSwap::swap(*editState, transport, passenger))
        return;
    // Back in play, the unit sees as it saw before it boarded.
    passenger->blind = wasBlind;
    restorePassengerOrders();
    transport->clearOrders();
}

void TransportMaker::redo()
{
    // Mirrors cancel: the cost is taken again even when no unit had boarded.
    chargeAgain(desc->cost);
    refreshHud();
    if (!complete)
        return;
    std::shared_ptr<Unit> inPlay;
    if (!editState->findUnit(passenger->id, inPlay) || inPlay != passenger)
        return;
    if (!UnitSwap::swap(*editState, passenger, transport))
        return;
    // Drops the orders cancel gave back; savedOrders keeps its copy for the next cancel.
    passenger->clearOrders();
    // Aboard again: the passenger reports to a display that shows nothing.
    transport->loadPassenger(passenger);
}

} // namespace vx
