#include "world/SurrenderOrder.h"

#include "world/HexState.h"

#include <algorithm>

namespace vx {

VX_REGISTER_PERSISTABLE(SurrenderOrder)

bool SurrenderOrder::apply(uint32_t playerId, HexState& state, UnitIdMap&, PlaybackEvents&, KillList&, uint32_t&)
{
    const auto player = std::find_if(state.players.begin(), state.players.end(),
                                     [&](const Player& p) { return p.id == playerId; });
    if (player == state.players.end())
        return true;
    player->surrendered = true;
    ++player->accountSurrenders;
    state.surrenderedPlayerIds.push_back(static_cast<int32_t>(playerId));
    return true;
}

} // namespace vx
