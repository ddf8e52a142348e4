#pragma once

#include "world/Unit.h"
#include "world/cards/CardDesc.h"

#include <memory>

namespace vx {

// A replace card: the unit that takes the place of the one the card is played on, and the unit
// types it may be played on. Costs nothing unless the definition names a cost.
class ReplaceDesc : public CardDesc {
    VX_PERSISTABLE(ReplaceDesc)

public:
    template <BinderOf<ReplaceDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("air", &ReplaceDesc::air)
            .bind("ground", &ReplaceDesc::ground)
            .bind("infantry", &ReplaceDesc::infantry)
            .bind("buildings", &ReplaceDesc::buildings)
            .bind("unit", &ReplaceDesc::unit)
            .template base<CardDesc>();
    }

    ReplaceDesc() { cost = 0; }

    bool air = false;
    bool ground = false;
    bool infantry = false;
    bool buildings = false;
    std::shared_ptr<Unit> unit; // prototype, shared by copies of the descriptor
};

} // namespace vx
