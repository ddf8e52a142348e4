/*
 * Hands a unit its own clone of a buff once the unit is idle, and shows the event to players who
 * see that unit.
 */
#include "world/PlaybackBuff.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackBuff)
VX_REGISTER_PERSISTABLE(PlaybackBuff)

bool PlaybackBuff::canApply(int32_t now, HexState& state, bool& error)
{
    error = false;
    if (now < tick)
        return false;
    auto unit = findUnit(state, static_cast<int32_t>(unitId));
    // Differs from readyWhenIdle, which would keep waiting for a missing unit.
    return !unit || !unit->isBusy();
}

bool PlaybackBuff::apply(HexState& state)
{
    if (!buff)
        return false;
    if (auto unit = findUnit(state, static_cast<int32_t>(unitId)))
        unit->addBuff(buff->cloneBuff());
    return true;
}

// Stricter than apply: a missing unit makes the view fail here.
bool PlaybackBuff::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    return addWhenUnitSeen(static_cast<int32_t>(unitId), viewerId, state, view,
                           std::make_shared<PlaybackBuff>(viewTick, unitId, buff));
}

} // namespace vx
