/*
 * A buff that carries its two modifiers as bound fields, so each instance can hold its own
 * figures, and hands them out unchanged when asked.
 */
#pragma once

#include "world/UnitBuff.h"

namespace vx {

// The second promotion: more firepower against everything and more armour.
class LegendBuff : public UnitBuff {
    VX_PERSISTABLE(LegendBuff)

public:
    template <BinderOf<LegendBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("firepower", &LegendBuff::firepower)
            .bind("armor", &LegendBuff::armor)
            .template base<UnitBuff>();
    }
    // Leaves the member initialisers in force, 0.5 firepower and 0.25 armour.
    LegendBuff() = default;
    LegendBuff(float firepower, float armor) : firepower(firepower), armor(armor) {}

    float firepowerModifier(UnitType) const override { return firepower; }
    float armorModifier() const override { return armor; }
    BuffKind kind() const override { return BuffKind::Rank; }

    float firepower = 0.5f;
    float armor = 0.25f;
};

} // namespace vx
