#include "world/MineUnit.h"

#include "world/GameRandom.h"
#include "world/ValueRange.h"

namespace vx {

VX_REGISTER_PERSISTABLE(MineUnit)

int32_t MineUnit::rollDamage(uint32_t& seed, const ValueRange& range)
{
    const uint32_t value = GameRandom::step(seed);
    if (range.high <= range.low)
        return range.low;
    // The span of a full 32-bit range wraps to 0: the raw value is drawn then.
    const uint32_t span = static_cast<uint32_t>(range.high) - static_cast<uint32_t>(range.low) + 1u;
    const uint32_t offset = span == 0 ? value : value % span;
    return static_cast<int32_t>(static_cast<uint32_t>(range.low) + offset);
}

} // namespace vx
