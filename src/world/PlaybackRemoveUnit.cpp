#include "world/PlaybackRemoveUnit.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackRemoveUnit)

bool PlaybackRemoveUnit::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

} // namespace vx
