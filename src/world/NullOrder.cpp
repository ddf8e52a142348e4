#include "world/NullOrder.h"

namespace vx {

VX_REGISTER_PERSISTABLE(NullOrder)

} // namespace vx
