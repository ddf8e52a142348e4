#include "world/PlaybackHealUnit.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackHealUnit)

bool PlaybackHealUnit::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

} // namespace vx
