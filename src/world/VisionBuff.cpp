/*
 * Supplies the persistence definition and registration of VisionBuff, whose behaviour is inline.
 */
#include "world/VisionBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(VisionBuff)
VX_REGISTER_PERSISTABLE(VisionBuff)

} // namespace vx
