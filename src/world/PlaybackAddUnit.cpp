/*
 * Puts a clone of the event's unit into the state at the unit's own position and orientation;
 * insertUnit's answer becomes the result.
 */
#include "world/PlaybackAddUnit.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackAddUnit)
VX_REGISTER_PERSISTABLE(PlaybackAddUnit)

bool PlaybackAddUnit::apply(HexState& state)
{
    if (!unit)
        return false;
    return state.insertUnit(unit->position, unit->orientation, cloneUnit(*unit));
}

bool PlaybackAddUnit::addToView(int32_t, uint32_t, HexState&, PlaybackEvents&)
{
    return true;
}

} // namespace vx
