/*
 * Rejects ids the state cannot find and stationary units, then lets the state's teams compare the
 * owner with the local player.
 */
#include "game/NotPursuableUnit.h"

#include "world/HexState.h"
#include "world/Unit.h"

namespace vx {

bool NotPursuableUnit::accepts(int32_t unitId) const
{
    std::shared_ptr<Unit> unit;
    if (!state_.findUnit(unitId, unit) || unit->stationary)
        return false;
    return !state_.getTeams().areTeammates(static_cast<int32_t>(unit->playerId), localPlayerId_);
}

} // namespace vx
