#include "world/SetDeckOrder.h"

namespace vx {

VX_REGISTER_PERSISTABLE(SetDeckOrder)

} // namespace vx
