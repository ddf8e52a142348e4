/*
 * Persistence definition and registration of the buff; its behaviour is inline in the header.
 */
#include "world/HitpointBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(HitpointBuff)
VX_REGISTER_PERSISTABLE(HitpointBuff)

} // namespace vx
