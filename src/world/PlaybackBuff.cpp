#include "world/PlaybackBuff.h"

#include "world/HexState.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackBuff)

bool PlaybackBuff::canApply(int32_t now, HexState& state, bool& error)
{
    error = false;
    if (now < tick)
        return false;
    auto unit = findUnit(state, static_cast<int32_t>(unitId));
    return !unit || !isBusy(*unit);
}

} // namespace vx
