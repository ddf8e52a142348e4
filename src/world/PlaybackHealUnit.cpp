#include "world/PlaybackHealUnit.h"

#include "brask/Trace.h"
#include "world/HexState.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackHealUnit)

bool PlaybackHealUnit::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackHealUnit::apply(HexState& state)
{
    if (auto unit = findUnit(state, unitId))
        unit->heal(hitPoints);
    return true;
}

bool PlaybackHealUnit::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    auto unit = findUnit(state, unitId);
    if (!unit) {
        Trace::print("unit %d not found for fow check", unitId);
        return false;
    }
    if (state.isUnitVisibleTo(viewerId, *unit))
        view.push_back(std::make_shared<PlaybackHealUnit>(viewTick, hitPoints, unitId));
    return true;
}

} // namespace vx
