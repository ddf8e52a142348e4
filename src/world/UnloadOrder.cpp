#include "world/UnloadOrder.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UnloadOrder)

} // namespace vx
