/*
 * Hands one player's order to the unit it names. The checks come first (cancelled, found, owned,
 * map present), and only then does the movement kind choose which Unit calls are made. A dropped
 * order answers true just like one carried out, so the result does not tell whether the unit took
 * it.
 */
#include "world/UnitOrder.h"

#include "brask/Trace.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/TurnContext.h"
#include "world/UnitIdMap.h"

namespace vx {

VX_DEFINE_PERSISTABLE(UnitOrder)
VX_REGISTER_PERSISTABLE(UnitOrder)

void UnitOrder::bindFields(ObjectBinder<UnitOrder>& b)
{
    // The unit's id is bound under "id", and movement goes by its mode name instead of its number.
    b.bind("id", &UnitOrder::unitId)
        .bind("path", &UnitOrder::path)
        .bindEnum("movement", &UnitOrder::movement, movementModeName,
                  [](const std::string& name) { return parseMovementMode(name); })
        .bind("target", &UnitOrder::target);
}

bool UnitOrder::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
                      uint32_t& seed)
{
    // Tested on the id as the order carries it, before ids.resolve maps it to the one looked up in
    // the state.
    if (ids.isCancelled(unitId)) {
        Trace::print("ignoring unit orders for cancelled unit %d", unitId);
        return true;
    }
    const int32_t id = ids.resolve(unitId);
    std::shared_ptr<Unit> unit;
    if (!state.findUnit(id, unit)) {
        Trace::print("orders discarded for unit %d which isn't here", id);
        return true;
    }
    if (unit->playerId != playerId) {
        tellPlayer(events, playerId,
                   "your orders for " + unit->fullName + " were ignored because you no longer own the unit");
        return true;
    }
    // Holding the pointer here keeps the map alive while *map is used below.
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map) {
        Trace::print("orders discarded for unit %d: no map", id);
        return true;
    }
    switch (movement) {
    case MovementMode::Path:
        unit->setPath(path, *map);
        break;
    case MovementMode::PathTarget:
        unit->setPath(path, *map);
        unit->setPriorityTarget(target, state.units);
        break;
    case MovementMode::Pursuit: {
        unit->clearPath();
        std::vector<HexCoord> blockers = state.getLosBlockers();
        const TurnContext ctx{0, seed, state.units, blockers, state.players, state.getTeams(), *map, kills, nullptr};
        if (!unit->pursue(state.units, target, ctx)) {
            // The old path was cleared before the attempt, so a refused pursuit leaves the unit
            // with an empty path, not its former one.
            unit->setPath({}, *map);
            tellPlayer(events, playerId, unit->fullName + " unable to enter pursuit mode -- target is not visible");
            Trace::print("unable to enter pursuit mode");
        }
        break;
    }
    }
    return true;
}

} // namespace vx
