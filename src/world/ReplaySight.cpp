/*
 * Answers sight questions during a replay from the last taking of the units and the followed
 * players' sights. Both seen and findUnit can decline to answer, which is different from answering
 * no or missing. Answers hold only while the taking matches the state.
 */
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
    // The unit's place in the taking: by its id, or among the units on its hex.
    size_t place = 0;
    if (units_.placeOf(unit.id, place)) {
        // The id alone is not enough: another object may carry it, so the pointer must match too.
        if (units_.now()[place].unit == &unit && place < seenByPlace.size())
            return seenByPlace[place] != 0;
    }
    // Range 0 visits just the units taken on this same hex; no pointer match leaves the answer
    // empty.
    std::optional<bool> answer;
    units_.forEachNear(unit.position.x, unit.position.y, 0, [&](size_t at) {
        if (units_.now()[at].unit == &unit && at < seenByPlace.size())
            answer = seenByPlace[at] != 0;
    });
    return answer;
}

bool ReplaySight::findUnit(const HexState& state, int32_t unitId, std::shared_ptr<Unit>& out) const
{
    // A differing count means the list has changed since the taking, so its places cannot be
    // relied on.
    return settled_ && state.units.size() == units_.now().size() && units_.findUnit(unitId, out);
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
    const auto ofSide = [&](uint32_t owner) {
        return teams.areTeammates(static_cast<int32_t>(owner), static_cast<int32_t>(playerId));
    };
    // The search stops at the first unit of the player's side that sees the hex.
    return units_.findNearOf(hex.x, hex.y, units_.widestSight(), ofSide, [&](size_t place) {
        return units_.now()[place].unit->canSeeHex(*map, hex, state.getLosBlockers());
    });
}

} // namespace vx
