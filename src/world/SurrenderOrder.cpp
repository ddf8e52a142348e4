/*
 * Applies a surrender to the game state: sets the player's flag, raises its account count and
 * lists its id; an unknown id changes nothing.
 */
#include "world/SurrenderOrder.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(SurrenderOrder)
VX_REGISTER_PERSISTABLE(SurrenderOrder)

bool SurrenderOrder::apply(uint32_t playerId, HexState& state, UnitIdMap&, PlaybackEvents&, KillList&, uint32_t&)
{
    Player* const player = state.findPlayer(playerId);
    if (!player)
        return true;
    player->surrendered = true;
    ++player->accountSurrenders;
    state.surrenderedPlayerIds.push_back(static_cast<int32_t>(playerId));
    return true;
}

} // namespace vx
