/*
 * Replays a heal on one unit, held back by the shared readiness check for that unit; a viewer's
 * copy keeps amount and id but takes the view's tick.
 */
#include "world/PlaybackHealUnit.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackHealUnit)
VX_REGISTER_PERSISTABLE(PlaybackHealUnit)

bool PlaybackHealUnit::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackHealUnit::apply(HexState& state)
{
    if (auto unit = findUnit(state, unitId))
        unit->heal(hitPoints);
    // A missing unit is no failure here, so the result is true either way.
    return true;
}

bool PlaybackHealUnit::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    return addWhenUnitSeen(unitId, viewerId, state, view,
                           std::make_shared<PlaybackHealUnit>(viewTick, hitPoints, unitId));
}

} // namespace vx
