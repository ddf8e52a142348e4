#pragma once

#include "world/UnitBuff.h"

namespace vx {

// The second promotion: more firepower against everything and more armour.
class LegendBuff : public UnitBuff {
public:
    LegendBuff() = default;
    LegendBuff(float firepower, float armor) : firepower(firepower), armor(armor) {}

    const char* getClassName() const override { return "LegendBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<LegendBuff>(*this); }
    float firepowerModifier(UnitType) const override { return firepower; }
    float armorModifier() const override { return armor; }
    BuffKind kind() const override { return BuffKind::Rank; }

    float firepower = 0.5f;
    float armor = 0.25f;
};

} // namespace vx
