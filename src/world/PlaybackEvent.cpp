/*
 * Shared ground for the playback events: the default due-time test, and lookups of units and sight
 * that the event kinds build on. While the state has a replaySight, that is asked first, and for
 * units the state itself answers when the sight has no answer. Event kinds should use these
 * helpers rather than ask the state directly, or a replay would filter by the wrong sight.
 */
#include "world/PlaybackEvent.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/ReplaySight.h"
#include "world/Unit.h"

#include <optional>

namespace vx {

bool PlaybackEvent::canApply(int32_t now, HexState&, bool& error)
{
    error = false;
    return now >= tick;
}

std::shared_ptr<Unit> PlaybackEvent::findUnit(const HexState& state, int32_t unitId)
{
    std::shared_ptr<Unit> unit;
    if (state.replaySight && state.replaySight->findUnit(state, unitId, unit))
        return unit;
    state.findUnit(unitId, unit);
    return unit;
}

bool PlaybackEvent::isUnitSeen(HexState& state, uint32_t playerId, const Unit& unit)
{
    if (state.replaySight) {
        // An empty optional means the sight cannot tell; a stored false is an answer and ends the
        // search.
        if (const std::optional<bool> seen = state.replaySight->seen(playerId, unit))
            return *seen;
    }
    return state.isUnitVisibleTo(playerId, unit);
}

bool PlaybackEvent::isUnitIdSeen(HexState& state, int32_t unitId, uint32_t playerId)
{
    const std::shared_ptr<Unit> unit = findUnit(state, unitId);
    return unit && isUnitSeen(state, playerId, *unit);
}

bool PlaybackEvent::isHexSeen(HexState& state, uint32_t playerId, const HexCoord& hex)
{
    // No fallback here: with a replay sight its answer is final.
    return state.replaySight ? state.replaySight->seesHex(state, playerId, hex) : state.canPlayerSeeHex(playerId, hex);
}

// Time comes first, then the unit: with tick 500 the event waits at 499 even if the unit is idle.
bool PlaybackEvent::readyWhenIdle(int32_t now, HexState& state, int32_t unitId, bool& error) const
{
    error = false;
    if (now < tick)
        return false;
    auto unit = findUnit(state, unitId);
    return unit && !unit->isBusy();
}

bool PlaybackEvent::isUnitBusy(const HexState& state, int32_t unitId)
{
    auto unit = findUnit(state, unitId);
    return unit && unit->isBusy();
}

std::shared_ptr<Unit> PlaybackEvent::unitForView(const HexState& state, int32_t unitId)
{
    auto unit = findUnit(state, unitId);
    if (!unit)
        Trace::print("unit %d not found for fow check", unitId);
    return unit;
}

bool PlaybackEvent::addWhenUnitSeen(int32_t unitId, uint32_t playerId, HexState& state, PlaybackEvents& view,
                                    std::shared_ptr<PlaybackEvent> copy)
{
    auto unit = unitForView(state, unitId);
    if (!unit)
        return false;
    // An unseen unit still counts as success, only with nothing added; false is kept for a missing
    // unit.
    if (isUnitSeen(state, playerId, *unit))
        view.push_back(std::move(copy));
    return true;
}

} // namespace vx
