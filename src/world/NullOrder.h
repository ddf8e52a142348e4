#pragma once

#include "world/Order.h"

namespace vx {

// A turn without changes: the client sends it so that the turn counts as submitted.
class NullOrder : public Order {
    VX_PERSISTABLE(NullOrder)

public:
    // Changes nothing.
    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;
};

} // namespace vx
