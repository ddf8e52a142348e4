#pragma once

#include "world/PlacementHex.h"
#include "world/UnitBuff.h"
#include "world/UnitType.h"
#include "world/cards/CardDesc.h"

#include <cstdint>
#include <memory>

namespace vx {

// An airlift card: how many units of which types it carries, where they may be set down, and an
// optional buff every carried unit receives on arrival (one object for all of them). Buildings
// are never carried.
class AirliftDesc : public CardDesc {
    VX_PERSISTABLE(AirliftDesc)

public:
    template <BinderOf<AirliftDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("count", &AirliftDesc::count)
            .bind("placement", &AirliftDesc::placement)
            .bind("infantry", &AirliftDesc::infantry)
            .bind("ground", &AirliftDesc::ground)
            .bind("air", &AirliftDesc::air)
            .bind("buff", &AirliftDesc::buff)
            .template base<CardDesc>();
    }

    // Whether the card may carry a unit of this type.
    bool carries(UnitType type) const;

    int32_t count = 0;
    PlacementHex placement;
    bool infantry = false;
    bool ground = false;
    bool air = false;
    std::shared_ptr<UnitBuff> buff; // shared by copies of the descriptor
};

} // namespace vx
