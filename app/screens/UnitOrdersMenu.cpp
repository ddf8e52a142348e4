#include "app/screens/UnitOrdersMenu.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UnitOrdersMenu)

} // namespace vx
