#include "world/PlaybackDirectDamage.h"

#include "brask/Trace.h"
#include "world/HexState.h"

namespace vx {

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
    unit->getDisplay()->directDamage(damage, criticalHit, damage >= unit->remainingHp);
    return true;
}

bool PlaybackDirectDamage::isRunning(HexState& state)
{
    auto unit = findUnit(state, unitId);
    return unit && isBusy(*unit);
}

void PlaybackDirectDamage::holdUnits(HexState& state, PlaybackHolds& holds)
{
    if (auto unit = findUnit(state, unitId)) {
        ++unit->busyCount;
        holds.push_back({unitId, 1.0f});
    }
}

} // namespace vx
