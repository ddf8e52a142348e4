#include "world/SurrenderOrder.h"

namespace vx {

VX_REGISTER_PERSISTABLE(SurrenderOrder)

} // namespace vx
