/*
 * Carries the news that a player is out: elimination hands both ids to the caller, and each view
 * gets a copy whatever its player can see.
 */
#include "world/PlaybackEliminated.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackEliminated)
VX_REGISTER_PERSISTABLE(PlaybackEliminated)

bool PlaybackEliminated::apply(HexState&)
{
    return true;
}

bool PlaybackEliminated::elimination(uint32_t& eliminatedId, uint32_t& killer) const
{
    eliminatedId = playerId;
    killer = killerId;
    return true;
}

bool PlaybackEliminated::addToView(int32_t viewTick, uint32_t, HexState&, PlaybackEvents& view)
{
    view.push_back(std::make_shared<PlaybackEliminated>(viewTick, playerId, killerId));
    return true;
}

} // namespace vx
