#include "world/VisionBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(VisionBuff)

} // namespace vx
