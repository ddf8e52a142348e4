/*
 * Defines and registers SpeedBuff for persistence; its behaviour is inline.
 */
#include "world/SpeedBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(SpeedBuff)
VX_REGISTER_PERSISTABLE(SpeedBuff)

} // namespace vx
