#include "world/PlaybackShootUnit.h"

#include "world/HexState.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackShootUnit)

bool PlaybackShootUnit::canApply(int32_t now, HexState& state, bool& error)
{
    error = false;
    if (now < tick)
        return false;
    auto shooter = findUnit(state, unitId);
    auto target = findUnit(state, targetId);
    return shooter && target && !isBusy(*shooter) && !isBusy(*target);
}

bool PlaybackShootUnit::isRunning(HexState& state)
{
    auto shooter = findUnit(state, unitId);
    return shooter && isBusy(*shooter);
}

void PlaybackShootUnit::holdUnits(HexState& state, PlaybackHolds& holds)
{
    if (auto target = findUnit(state, targetId)) {
        ++target->busyCount;
        holds.push_back({targetId, 0.1f});
    }
}

} // namespace vx
