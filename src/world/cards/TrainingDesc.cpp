#include "world/cards/TrainingDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TrainingDesc)

bool TrainingDesc::accepts(UnitType type) const
{
    return acceptsUnitType(type, air, ground, infantry, buildings);
}

} // namespace vx
