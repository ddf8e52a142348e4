#pragma once

#include "world/Order.h"

#include <cstdint>

namespace vx {

// Put a transport's passenger back on the transport's hex; the transport leaves play.
class UnloadOrder : public Order {
    VX_PERSISTABLE(UnloadOrder)

public:
    // Takes the player's transport out of play and puts its passenger on its hex. A transport
    // that is gone is skipped; an empty one, one that is not the player's or a passenger that
    // cannot stand there is refused with a message, and nothing changes.
    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    template <BinderOf<UnloadOrder> Binder>
    static void bindFields(Binder& b) { b.bind("unitId", &UnloadOrder::unitId); }

    int32_t unitId = 0; // the transport
};

} // namespace vx
