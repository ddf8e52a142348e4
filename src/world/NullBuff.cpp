/*
 * Holds only NullBuff's persistence macros; its behaviour is inline in the header.
 */
#include "world/NullBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(NullBuff)
VX_REGISTER_PERSISTABLE(NullBuff)

} // namespace vx
