#include "world/cards/ArtilleryDesc.h"

#include "brask/Trace.h"
#include "brask/math/Truncate.h"
#include "world/GameRandom.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ArtilleryDesc)
VX_REGISTER_PERSISTABLE(ArtilleryDesc)

bool ArtilleryDesc::onRestored()
{
    if (!CardDesc::onRestored())
        return false;
    if (high < low) {
        // The draw takes the base modulo high - low + 1: an upside-down range has no meaning.
        Trace::print("artillery card %s: high %d below low %d", cardName.c_str(), high, low);
        return false;
    }
    return true;
}

int32_t ArtilleryDesc::drawBase(uint32_t& random) const
{
    // The span is taken in 64 bits: the whole int range gives 2^32, which wraps to 0 and then
    // yields the drawn value itself, as a modulo 2^32 would.
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    const uint32_t offset = GameRandom::next(random, static_cast<uint32_t>(span));
    return static_cast<int32_t>(low + static_cast<int64_t>(offset));
}

int32_t ArtilleryDesc::directDamage(int32_t base, float armorFactor)
{
    const float damage = armorFactor * static_cast<float>(base) + 0.5f;
    return truncToInt(damage);
}

} // namespace vx
