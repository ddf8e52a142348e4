#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Raises (or lowers) the damage dealt to the unit types whose flags are set.
class FirepowerBuff : public UnitBuff {
    VX_PERSISTABLE(FirepowerBuff)

public:
    template <BinderOf<FirepowerBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("percentage", &FirepowerBuff::percentage)
            .bind("air", &FirepowerBuff::air)
            .bind("ground", &FirepowerBuff::ground)
            .bind("infantry", &FirepowerBuff::infantry)
            .bind("buildings", &FirepowerBuff::buildings)
            .template base<UnitBuff>();
    }
    float firepowerModifier(UnitType target) const override
    {
        switch (target) {
        case UnitType::Ground:
            return ground ? percentage : 0.0f;
        case UnitType::Air:
            return air ? percentage : 0.0f;
        case UnitType::Infantry:
            return infantry ? percentage : 0.0f;
        case UnitType::Building:
            return buildings ? percentage : 0.0f;
        }
        return 0.0f;
    }
    BuffKind kind() const override { return BuffKind::Firepower; }
    bool isDebuff() const override { return percentage < 0.0f; }

    // A fraction: 0.5 deals half as much again. Neutral when a text leaves it out.
    float percentage = 0.0f;
    bool air = false;
    bool ground = false;
    bool infantry = false;
    bool buildings = false;
};

} // namespace vx
