#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Heals (or, negative, damages) the unit at the start of every turn.
class HitpointBuff : public UnitBuff {
    VX_PERSISTABLE(HitpointBuff)

public:
    template <BinderOf<HitpointBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("hitpoints", &HitpointBuff::hitpoints)
            .template base<UnitBuff>();
    }
    bool hitpointModifier(int32_t& change) const override
    {
        // Wraps like the 32-bit sum it is instead of overflowing.
        change = static_cast<int32_t>(static_cast<uint32_t>(change) + static_cast<uint32_t>(hitpoints));
        return false;
    }
    BuffKind kind() const override { return hitpoints < 0 ? BuffKind::NegativeHitpoint : BuffKind::Hitpoint; }
    bool isDebuff() const override { return hitpoints < 0; }

    int32_t hitpoints = 0;
};

} // namespace vx
