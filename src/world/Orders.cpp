#include "world/Orders.h"

namespace vx {

VX_REGISTER_PERSISTABLE(Orders)

} // namespace vx
