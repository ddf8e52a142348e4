#include "world/HitpointBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(HitpointBuff)

} // namespace vx
