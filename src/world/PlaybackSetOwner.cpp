#include "world/PlaybackSetOwner.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackSetOwner)

bool PlaybackSetOwner::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

} // namespace vx
