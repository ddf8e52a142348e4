#pragma once

#include "world/UnitBuff.h"

namespace vx {

// The first promotion: more firepower against everything and more armour.
class VeteranBuff : public UnitBuff {
public:
    VeteranBuff() = default;
    VeteranBuff(float firepower, float armor) : firepower(firepower), armor(armor) {}

    const char* getClassName() const override { return "VeteranBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<VeteranBuff>(*this); }
    float firepowerModifier(UnitType) const override { return firepower; }
    float armorModifier() const override { return armor; }
    BuffKind kind() const override { return BuffKind::Rank; }

    float firepower = 0.25f;
    float armor = 0.15f;
};

} // namespace vx
