#include "app/screens/UnitDetails2.h"

#include "world/Unit.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UnitDetails2)

void UnitDetails2::showUnit(const Unit& unit)
{
    unitId = unit.id;
    unitName = unit.name;
}

} // namespace vx
