#include "world/cards/TransportCard.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/TransportUnit.h"
#include "world/UnitIdMap.h"
#include "world/cards/TransportDesc.h"
#include "world/cards/UnitSwap.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TransportCard)
VX_REGISTER_PERSISTABLE(TransportCard)

std::string TransportCard::refusal(const TransportDesc& desc, uint32_t playerId, const HexState& state,
                                   const std::shared_ptr<Unit>& passenger, const Unit& transport)
{
    if (!passenger)
        return "transport card cancelled -- infantry unit no longer exists";
    if (!state.isFriendlyUnit(passenger->id, playerId))
        return "transport card cancelled -- can only be applied to friendly units";
    if (passenger->buffs.isMarked() && !desc.marked)
        return "transport card cancelled -- unable to apply to marked units";
    // Orders come from outside: only infantry boards, as the order maker offers, and the
    // transport must be able to stand where the infantry stands, or the infantry would be lost.
    if (passenger->unitType != UnitType::Infantry)
        return "transport card cancelled -- only infantry can board a transport";
    if (!transport.canEnterHex(passenger->position))
        return "transport card cancelled -- transport cannot enter hex terrain";
    if (!state.canInsertUnit(passenger->position, transport, passenger->id))
        return "transport card cancelled -- another unit stands on the hex";
    return {};
}

bool TransportCard::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                          uint32_t&)
{
    std::shared_ptr<TransportDesc> desc;
    bool result = true;
    if (!describe(playerId, state, events, desc, result)) {
        // Later orders for the never-made unit are ignored.
        if (result)
            ids.cancelled.push_back(static_cast<int32_t>(transportId));
        return result;
    }
    // A broken descriptor fails the card before anything changes.
    const std::shared_ptr<TransportUnit> transport =
        desc->transport ? std::dynamic_pointer_cast<TransportUnit>(cloneUnit(*desc->transport)) : nullptr;
    if (!transport) {
        Trace::print("transport card[%s] has no transport unit", cardCode.c_str());
        return false;
    }

    const std::shared_ptr<Unit> passenger = findUnit(state, ids, static_cast<int32_t>(passengerId));
    const std::string refused = refusal(*desc, playerId, state, passenger, *transport);
    // A transport that was never made: later orders naming it are ignored rather than reaching
    // whichever unit was given that id in the meantime.
    if (!refused.empty()) {
        ids.cancelled.push_back(static_cast<int32_t>(transportId));
        return cancelTraced(events, playerId, refused);
    }

    const PaymentTexts texts{"insufficient funds for transport card",
                             "transport card cancelled -- insufficient funds"};
    if (!pay(playerId, state, desc->cost, texts, events, result)) {
        if (result)
            ids.cancelled.push_back(static_cast<int32_t>(transportId));
        return result;
    }

    transport->loadPassenger(passenger);
    transport->id = state.nextId++;
    transport->resetState();
    transport->setOwner(playerId);
    if (!UnitSwap::swap(state, passenger, transport)) {
        transport->dropPassenger();
        Trace::print("failed to insert transport unit");
        return false;
    }
    // Aboard, the passenger keeps its id and everything else but its orders.
    passenger->clearOrders();
    ids.replacements.emplace_back(static_cast<int32_t>(transportId), transport->id);
    events.push_back(std::make_shared<PlaybackRemoveUnit>(0, passenger->id));
    events.push_back(std::make_shared<PlaybackAddUnit>(0, cloneUnit(*transport)));
    Trace::printChannels(TraceChannel::GameRules, "transport card[%s] %s carrying unit %d in unit %d",
                         cardCode.c_str(), desc->cardName.c_str(), passenger->id, transport->id);
    return true;
}

} // namespace vx
