#include "world/PlaybackUnload.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackUnload)

bool PlaybackUnload::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

} // namespace vx
