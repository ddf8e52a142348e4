#pragma once

#include "world/HexCoord.h"
#include "world/MovementMode.h"
#include "world/Order.h"

#include <cstdint>
#include <vector>

namespace vx {

// A unit's new orders: a path to follow, a target and the kind of orders.
class UnitOrder : public Order {
    VX_PERSISTABLE(UnitOrder)

public:
    // Gives the player's unit its new orders; orders for cancelled, missing or foreign units are
    // dropped.
    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    static void bindFields(ObjectBinder<UnitOrder>& b);

    UnitOrder() = default;
    UnitOrder(int32_t unitId, std::vector<HexCoord> path, int32_t target, MovementMode movement)
        : unitId(unitId), path(std::move(path)), target(target), movement(movement)
    {
    }

    int32_t unitId = 0;
    std::vector<HexCoord> path;
    int32_t target = 0; // 0: none
    MovementMode movement = MovementMode::Path;
};

} // namespace vx
