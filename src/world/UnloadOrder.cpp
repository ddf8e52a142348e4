/*
 * Carries out a player's order to unload a transport. It checks that the transport exists, is the
 * player's and has a passenger, lets the state make the exchange, and then records it as playback
 * events. Refusals also answer true and add no unit events.
 */
#include "world/UnloadOrder.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/ServerErrorLog.h"
#include "world/UnitIdMap.h"

namespace vx {

VX_DEFINE_PERSISTABLE(UnloadOrder)
VX_REGISTER_PERSISTABLE(UnloadOrder)

bool UnloadOrder::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                        uint32_t&)
{
    const int32_t id = ids.resolve(unitId);
    std::shared_ptr<Unit> transport;
    if (!state.findUnit(id, transport)) {
        Trace::print("troop transport doesn't exist for unload -- probably blowed up");
        return true;
    }
    // Orders come from outside: only the owner unloads a transport.
    if (transport->playerId != playerId) {
        tellPlayer(events, playerId,
                   "your orders for " + transport->fullName + " were ignored because you no longer own the unit");
        return true;
    }
    // Fetched before the unloading, since the add event below still needs the passenger
    // afterwards.
    std::shared_ptr<Unit> passenger;
    if (!transport->getPassenger(passenger) || !passenger) {
        logServerError(__FILE__, __LINE__, "unload failed");
        tellPlayer(events, playerId, "unload failed - " + transport->fullName + " carries no unit");
        return true;
    }
    int32_t passengerId = 0;
    if (!state.unloadTransport(id, passengerId)) {
        tellPlayer(events, playerId, "unload failed - unable to place unit in location");
        return true;
    }
    // Removal goes first, so playback clears the transport before the passenger appears. The
    // passenger is cloned to keep later changes out of the event.
    events.push_back(std::make_shared<PlaybackRemoveUnit>(0, id));
    events.push_back(std::make_shared<PlaybackAddUnit>(0, cloneUnit(*passenger)));
    return true;
}

} // namespace vx
