#include "world/PlaybackEvent.h"

#include "world/HexState.h"
#include "world/Unit.h"

namespace vx {

bool PlaybackEvent::canApply(int32_t now, HexState&, bool& error)
{
    error = false;
    return now >= tick;
}

bool PlaybackEvent::apply(HexState&)
{
    return false;
}

bool PlaybackEvent::addToView(int32_t, uint32_t, HexState&, PlaybackEventList&)
{
    return false;
}

std::shared_ptr<Unit> PlaybackEvent::findUnit(const HexState& state, int32_t unitId)
{
    for (const auto& unit : state.units) {
        if (unit && unit->id == unitId)
            return unit;
    }
    return nullptr;
}

bool PlaybackEvent::isBusy(Unit& unit)
{
    return unit.busyCount > 0 || (unit.getDisplay() && unit.getDisplay()->isBusy());
}

bool PlaybackEvent::readyWhenIdle(int32_t now, HexState& state, int32_t unitId, bool& error) const
{
    error = false;
    if (now < tick)
        return false;
    auto unit = findUnit(state, unitId);
    return unit && !isBusy(*unit);
}

} // namespace vx
