#include "world/PlaybackMove.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackMove)

bool PlaybackMove::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

} // namespace vx
