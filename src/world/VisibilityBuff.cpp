#include "world/VisibilityBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(VisibilityBuff)

} // namespace vx
