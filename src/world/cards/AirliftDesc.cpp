/*
 * Decides by three descriptor flags which unit types an airlift card carries.
 */
#include "world/cards/AirliftDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AirliftDesc)
VX_REGISTER_PERSISTABLE(AirliftDesc)

bool AirliftDesc::carries(UnitType type) const
{
    return acceptsUnitType(type, air, ground, infantry, false);
}

} // namespace vx
