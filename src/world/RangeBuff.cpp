/*
 * Supplies the persistence definitions that the range buff's class calls for.
 */
#include "world/RangeBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(RangeBuff)
VX_REGISTER_PERSISTABLE(RangeBuff)

} // namespace vx
