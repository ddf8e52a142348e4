#include "world/cards/ReplaceDesc.h"

#include "world/cards/UnitTypeFlags.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ReplaceDesc)

bool ReplaceDesc::accepts(UnitType type) const
{
    return acceptsUnitType(type, air, ground, infantry, buildings);
}

} // namespace vx
