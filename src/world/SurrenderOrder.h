#pragma once

#include "world/Order.h"

namespace vx {

// The player gives the game up.
class SurrenderOrder : public Order {
    VX_PERSISTABLE(SurrenderOrder)

public:
    // Marks the player surrendered for the turn processing; true also for an unknown player.
    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;
};

} // namespace vx
