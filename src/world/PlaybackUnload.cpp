/*
 * Carries out a transport's unloading on the state, and builds a fresh event with the viewer's
 * tick and the same unit id for a player's own playback.
 */
#include "world/PlaybackUnload.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackUnload)
VX_REGISTER_PERSISTABLE(PlaybackUnload)

bool PlaybackUnload::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackUnload::apply(HexState& state)
{
    // Only receives the passenger's id; the event passes on nothing but the state's result.
    int32_t passengerId = 0;
    return state.unloadTransport(unitId, passengerId);
}

bool PlaybackUnload::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    return addWhenUnitSeen(unitId, viewerId, state, view, std::make_shared<PlaybackUnload>(viewTick, unitId));
}

} // namespace vx
