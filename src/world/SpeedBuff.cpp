#include "world/SpeedBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(SpeedBuff)

} // namespace vx
