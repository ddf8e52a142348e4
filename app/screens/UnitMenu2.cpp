#include "app/screens/UnitMenu2.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UnitMenu2)

void UnitMenu2::addUnitItem(const std::string& unitName)
{
    unitNames.push_back(unitName);
}

} // namespace vx
