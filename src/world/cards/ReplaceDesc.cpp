#include "world/cards/ReplaceDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ReplaceDesc)

bool ReplaceDesc::accepts(UnitType type) const
{
    return acceptsUnitType(type, air, ground, infantry, buildings);
}

} // namespace vx
