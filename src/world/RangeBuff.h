#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Moves both ends of the weapon's engagement range.
class RangeBuff : public UnitBuff {
public:
    const char* getClassName() const override { return "RangeBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<RangeBuff>(*this); }
    void rangeModifier(ValueRange& range) const override
    {
        range.high = static_cast<int32_t>(static_cast<uint32_t>(range.high) + static_cast<uint32_t>(high));
        range.low = static_cast<int32_t>(static_cast<uint32_t>(range.low) + static_cast<uint32_t>(low));
    }
    BuffKind kind() const override { return BuffKind::Range; }
    bool isDebuff() const override { return high < 0; }

    int32_t high = 0;
    int32_t low = 0;
};

} // namespace vx
