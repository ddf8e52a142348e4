/*
 * Adds two stored, signed offsets to a range that the caller passes in.
 */
#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Moves both ends of the weapon's engagement range.
class RangeBuff : public UnitBuff {
    VX_PERSISTABLE(RangeBuff)

public:
    template <BinderOf<RangeBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("high", &RangeBuff::high)
            .bind("low", &RangeBuff::low)
            .template base<UnitBuff>();
    }
    void rangeModifier(ValueRange& range) const override
    {
        // Adding as uint32_t makes an overflow wrap instead of being undefined; a high of -1 still
        // turns 5 into 4.
        range.high = static_cast<int32_t>(static_cast<uint32_t>(range.high) + static_cast<uint32_t>(high));
        range.low = static_cast<int32_t>(static_cast<uint32_t>(range.low) + static_cast<uint32_t>(low));
    }
    BuffKind kind() const override { return BuffKind::Range; }
    // Only the far end decides: high 0 with low 2 is no debuff, high -1 is one whatever low is.
    bool isDebuff() const override { return high < 0; }

    int32_t high = 0;
    int32_t low = 0;
};

} // namespace vx
