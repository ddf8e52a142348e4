#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Absorbs a fraction of incoming damage (a negative fraction raises it).
class ArmorBuff : public UnitBuff {
    VX_PERSISTABLE(ArmorBuff)

public:
    template <BinderOf<ArmorBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("percentage", &ArmorBuff::percentage)
            .template base<UnitBuff>();
    }
    float armorModifier() const override { return percentage; }
    BuffKind kind() const override { return BuffKind::Armor; }
    bool isDebuff() const override { return percentage < 0.0f; }

    // A fraction: 0.25 absorbs a quarter. Neutral when a text leaves it out.
    float percentage = 0.0f;
};

} // namespace vx
