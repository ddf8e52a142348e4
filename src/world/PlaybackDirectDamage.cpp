/*
 * Plays damage on a unit in two stages: apply only starts the display, and finish takes the hit
 * points once the unit is no longer busy. holdUnits then keeps the unit busy a little longer, so
 * events waiting for an idle unit start later.
 */
#include "world/PlaybackDirectDamage.h"

#include "brask/Trace.h"
#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackDirectDamage)
VX_REGISTER_PERSISTABLE(PlaybackDirectDamage)

bool PlaybackDirectDamage::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackDirectDamage::apply(HexState& state)
{
    auto unit = findUnit(state, unitId);
    if (!unit) {
        Trace::print("unit %d not found for shoot playback", unitId);
        return false;
    }
    // Judged on the hit points before the loss, since finish comes later: 30 damage on 30
    // remaining counts as deadly.
    unit->getDisplay()->directDamage(damage, criticalHit, damage >= unit->remainingHp);
    return true;
}

bool PlaybackDirectDamage::isRunning(HexState& state)
{
    return isUnitBusy(state, unitId);
}

void PlaybackDirectDamage::holdUnits(HexState& state, PlaybackHolds& holds)
{
    if (auto unit = findUnit(state, unitId)) {
        // Each raised count needs the hold pushed with it, since lowering the count follows from
        // the hold running out.
        ++unit->busyCount;
        holds.push_back({unitId, 1.0f});
    }
}

void PlaybackDirectDamage::finish(HexState& state)
{
    if (auto unit = findUnit(state, unitId))
        unit->applyDamage(damage);
}

bool PlaybackDirectDamage::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    auto unit = findUnit(state, unitId);
    // Unlike addWhenUnitSeen, a missing unit adds nothing here and does not fail the view.
    if (unit && isUnitSeen(state, viewerId, *unit))
        view.push_back(std::make_shared<PlaybackDirectDamage>(viewTick, unitId, damage, criticalHit, fatal));
    return true;
}

} // namespace vx
