#include "world/PlaybackMove.h"

#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/ReplaySight.h"
#include "world/SightUnits.h"
#include "world/TurnContext.h"

#include <cstdint>
#include <optional>

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackMove)
VX_REGISTER_PERSISTABLE(PlaybackMove)

bool PlaybackMove::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackMove::apply(HexState& state)
{
    auto unit = findUnit(state, unitId);
    if (!unit)
        return false;
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map) {
        unit->updatePosition(position, teleport);
        return true;
    }
    uint32_t seed = state.random;
    std::vector<HexCoord> blockers = state.getLosBlockers();
    std::vector<KillRecord> kills;
    TurnContext ctx{0, seed, state.units, blockers, state.players, state.getTeams(), *map, kills, nullptr};
    ctx.withoutPursuers = state.replaySight && !state.replaySight->mayHavePursuers();
    // Replayed for the players' views, the move was told when the rules made it.
    ctx.replay = state.replaySight != nullptr;
    unit->moveTo(position, ctx, teleport);
    return true;
}

bool PlaybackMove::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    auto unit = unitForView(state, unitId);
    if (!unit)
        return false;
    bool seen = unit->playerId == viewerId;
    const std::shared_ptr<HexMap> map = currentMap();
    if (!seen && map) {
        bool seenAtStart = false;
        bool seenAtEnd = false;
        const bool seenByAll = unit->alwaysVisible || unit->pow;
        const Teams::Side side = state.getTeams().sideOf(static_cast<int32_t>(viewerId));
        // Only the units of the side look.
        const auto ofSide = [&](uint32_t owner) { return side.contains(static_cast<int32_t>(owner)); };
        // Whether the viewer sees the move at both ends; any viewer of the side will do, in any order.
        const auto look = [&](const Unit& viewer) {
            if (!side.contains(static_cast<int32_t>(viewer.playerId)))
                return;
            if (!seenByAll) {
                // The cheap half of isSeenBy first: a blind unit, or one with neither hex in sight
                // range, sees the move nowhere.
                bool seesHidden = false;
                const uint32_t vision = viewer.visionRange(seesHidden);
                const auto inRange = [&](const HexCoord& hex) {
                    const int distance = HexCoord::distance(viewer.position, hex);
                    return distance >= 0 && static_cast<uint32_t>(distance) <= vision;
                };
                if (viewer.blind || (!inRange(unit->position) && !inRange(position)))
                    return;
            }
            seenAtStart = seenAtStart || unit->isSeenBy(viewer, *map, unit->position, state.getLosBlockers(), false);
            seenAtEnd = seenAtEnd || unit->isSeenBy(viewer, *map, position, state.getLosBlockers(), false);
        };
        // Seen at the start is the unit seen before the move, as the replay's sight of the player
        // judged it, unless it is of his side (then it is seen without being looked at).
        std::optional<bool> seenBefore;
        if (state.replaySight && !seenByAll &&
            !state.getTeams().areTeammates(static_cast<int32_t>(unit->playerId), static_cast<int32_t>(viewerId)))
            seenBefore = state.replaySight->seen(viewerId, *unit);
        if (seenBefore) {
            seenAtStart = *seenBefore;
            // Only units within the widest sight of the end can see it there.
            const SightUnits& units = state.replaySight->units();
            if (seenAtStart) {
                units.findNearOf(position.x, position.y, units.widestSight(), ofSide, [&](size_t place) {
                    const Unit& viewer = *units.now()[place].unit;
                    seenAtEnd = unit->isSeenBy(viewer, *map, position, state.getLosBlockers(), false);
                    return seenAtEnd;
                });
            }
        } else if (state.replaySight && !seenByAll) {
            // Only units within the widest sight of one end can see it.
            const SightUnits& units = state.replaySight->units();
            // Once both ends are seen no other viewer matters.
            const auto near = [&](size_t place) {
                look(*units.now()[place].unit);
                return seenAtStart && seenAtEnd;
            };
            // A step to a neighbour: one look around the start, one hex wider, meets every unit
            // near either end once; a viewer met twice would only be asked again.
            const uint32_t widest = units.widestSight();
            if (HexCoord::distance(unit->position, position) <= 1 && widest < UINT32_MAX) {
                units.findNearOf(unit->position.x, unit->position.y, widest + 1, ofSide, near);
            } else if (!units.findNearOf(unit->position.x, unit->position.y, widest, ofSide, near)) {
                units.findNearOf(position.x, position.y, widest, ofSide, near);
            }
        } else {
            for (const auto& viewer : state.units) {
                look(*viewer);
                if (seenAtStart && seenAtEnd)
                    break;
            }
        }
        seen = seenAtStart && seenAtEnd;
    }
    if (seen)
        view.push_back(std::make_shared<PlaybackMove>(viewTick, unitId, position, teleport));
    return true;
}

} // namespace vx
