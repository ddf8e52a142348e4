#pragma once

#include "world/PlacementHex.h"
#include "world/Unit.h"
#include "world/cards/CardDesc.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// A summon card: the units it brings onto the board, in the order the player places them, the
// rules every chosen hex must obey, and whether the units live only a number of turns. Costs
// nothing unless the definition names a cost.
class SummonDesc : public CardDesc {
    VX_PERSISTABLE(SummonDesc)

public:
    template <BinderOf<SummonDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("units", &SummonDesc::units)
            .bind("placement", &SummonDesc::placement)
            .bind("transitory", &SummonDesc::transitory)
            .bind("timeToLive", &SummonDesc::timeToLive)
            .template base<CardDesc>();
    }

    SummonDesc() { cost = 0; }

    std::vector<std::shared_ptr<Unit>> units; // prototypes, shared by copies of the descriptor
    PlacementHex placement;
    bool transitory = false;
    int32_t timeToLive = 0;
};

} // namespace vx
