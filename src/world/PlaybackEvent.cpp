#include "world/PlaybackEvent.h"

#include "world/HexState.h"
#include "world/Unit.h"

namespace vx {

bool PlaybackEvent::canApply(int32_t now, HexState&, bool& error)
{
    error = false;
    return now >= tick;
}

std::shared_ptr<Unit> PlaybackEvent::findUnit(const HexState& state, int32_t unitId)
{
    std::shared_ptr<Unit> unit;
    state.findUnit(unitId, unit);
    return unit;
}

bool PlaybackEvent::readyWhenIdle(int32_t now, HexState& state, int32_t unitId, bool& error) const
{
    error = false;
    if (now < tick)
        return false;
    auto unit = findUnit(state, unitId);
    return unit && !unit->isBusy();
}

} // namespace vx
