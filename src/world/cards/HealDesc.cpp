#include "world/cards/HealDesc.h"

#include "brask/math/Truncate.h"

namespace vx {

VX_DEFINE_PERSISTABLE(HealDesc)
VX_REGISTER_PERSISTABLE(HealDesc)

int32_t HealDesc::amountFor(int32_t unitHitpoints) const
{
    if (!percentage)
        return value;
    // Single precision, as the rule is defined: 29 % of 100 is 29 here, 28 in double precision.
    const float share = static_cast<float>(value) / 100.0f;
    const float amount = share * static_cast<float>(unitHitpoints);
    return truncToInt(amount);
}

} // namespace vx
