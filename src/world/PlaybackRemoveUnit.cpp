#include "world/PlaybackRemoveUnit.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackRemoveUnit)
VX_REGISTER_PERSISTABLE(PlaybackRemoveUnit)

bool PlaybackRemoveUnit::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackRemoveUnit::apply(HexState& state)
{
    // The state takes the unit's visual out of the world as it removes the unit.
    return findUnit(state, unitId) && state.removeUnit(unitId);
}

bool PlaybackRemoveUnit::addToView(int32_t, uint32_t, HexState&, PlaybackEvents&)
{
    return true;
}

} // namespace vx
