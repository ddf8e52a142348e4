#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Multiplies the unit's speeds by percentage.x / percentage.y: (3, 2) is half as fast again.
class SpeedBuff : public UnitBuff {
    VX_PERSISTABLE(SpeedBuff)

public:
    template <BinderOf<SpeedBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("percentage", &SpeedBuff::percentage)
            .template base<UnitBuff>();
    }
    Vector2i speedModifier() const override { return percentage; }
    BuffKind kind() const override { return BuffKind::Speed; }

    // Neutral when a text leaves it out.
    Vector2i percentage{1, 1};
};

} // namespace vx
