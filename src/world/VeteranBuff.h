/*
 * Models a rank bonus as two stored numbers that the overridden UnitBuff queries hand back
 * unchanged.
 */
#pragma once

#include "world/UnitBuff.h"

namespace vx {

// The first promotion: more firepower against everything and more armour.
class VeteranBuff : public UnitBuff {
    VX_PERSISTABLE(VeteranBuff)

public:
    template <BinderOf<VeteranBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("firepower", &VeteranBuff::firepower)
            .bind("armor", &VeteranBuff::armor)
            .template base<UnitBuff>();
    }
    // Without arguments the member initialisers apply: 0.25 firepower and 0.15 armour.
    VeteranBuff() = default;
    // Inside the parentheses the names mean the parameters, which hide the members.
    VeteranBuff(float firepower, float armor) : firepower(firepower), armor(armor) {}

    float firepowerModifier(UnitType) const override { return firepower; }
    float armorModifier() const override { return armor; }
    BuffKind kind() const override { return BuffKind::Rank; }

    float firepower = 0.25f;
    float armor = 0.15f;
};

} // namespace vx
