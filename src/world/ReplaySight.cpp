#include "world/ReplaySight.h"

#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/PlayerSight.h"
#include "world/SightUnits.h"
#include "world/Unit.h"

namespace vx {

std::optional<bool> ReplaySight::seen(uint32_t playerId, const Unit& unit) const
{
    size_t followed = 0;
    while (followed < playerIds_.size() && playerIds_[followed] != playerId)
        ++followed;
    if (followed == playerIds_.size())
        return std::nullopt;
    const std::vector<char>& seenByPlace = sights_[followed].seenByPlace();
    // The unit's place in the taking: among the units on its hex.
    std::optional<bool> answer;
    units_.forEachNear(unit.position.x, unit.position.y, 0, [&](size_t place) {
        if (units_.now()[place].unit == &unit && place < seenByPlace.size())
            answer = seenByPlace[place] != 0;
    });
    return answer;
}

bool ReplaySight::seesHex(HexState& state, uint32_t playerId, const HexCoord& hex) const
{
    if (playerId == 0)
        return true;
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return false;
    // No unit sees farther than the widest sight; which one sees it does not matter.
    const Teams& teams = state.getTeams();
    bool seen = false;
    units_.forEachNear(hex.x, hex.y, units_.widestSight(), [&](size_t place) {
        const Unit& viewer = *units_.now()[place].unit;
        seen = seen || (teams.areTeammates(static_cast<int32_t>(viewer.playerId), static_cast<int32_t>(playerId)) &&
                        viewer.canSeeHex(*map, hex, state.getLosBlockers()));
    });
    return seen;
}

} // namespace vx
