#include "world/PlaybackShootGround.h"

#include "world/HexState.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackShootGround)

bool PlaybackShootGround::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackShootGround::isRunning(HexState& state)
{
    auto shooter = findUnit(state, unitId);
    return shooter && isBusy(*shooter);
}

} // namespace vx
