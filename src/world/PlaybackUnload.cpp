#include "world/PlaybackUnload.h"

#include "brask/Trace.h"
#include "world/HexState.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackUnload)

bool PlaybackUnload::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackUnload::apply(HexState& state)
{
    int32_t passengerId = 0;
    return state.unloadTransport(unitId, passengerId);
}

bool PlaybackUnload::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    auto unit = findUnit(state, unitId);
    if (!unit) {
        Trace::print("unit %d not found for fow check", unitId);
        return false;
    }
    if (state.isUnitVisibleTo(viewerId, *unit))
        view.push_back(std::make_shared<PlaybackUnload>(viewTick, unitId));
    return true;
}

} // namespace vx
