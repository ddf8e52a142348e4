#pragma once

#include "world/UnitBuff.h"
#include "world/cards/CardDesc.h"

#include <cstdint>
#include <memory>

namespace vx {

// A heal card: a number of hit points or a percentage of each unit's hit points, an optional buff
// for every healed unit (one object for all of them), and which unit types the player may pick.
class HealDesc : public CardDesc {
    VX_PERSISTABLE(HealDesc)

public:
    template <BinderOf<HealDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("percentage", &HealDesc::percentage)
            .bind("count", &HealDesc::count)
            .bind("value", &HealDesc::value)
            .bind("air", &HealDesc::air)
            .bind("ground", &HealDesc::ground)
            .bind("infantry", &HealDesc::infantry)
            .bind("buildings", &HealDesc::buildings)
            .bind("buff", &HealDesc::buff)
            .template base<CardDesc>();
    }

    // The hit points this card gives a unit of that many hit points, before the cap at full
    // health: value, or value percent of them in single precision, truncated.
    int32_t amountFor(int32_t unitHitpoints) const;

    bool percentage = false;
    int32_t count = 1;
    int32_t value = 0;
    bool air = false;
    bool ground = false;
    bool infantry = false;
    bool buildings = false;
    std::shared_ptr<UnitBuff> buff; // shared by copies of the descriptor
};

} // namespace vx
