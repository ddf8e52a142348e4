/*
 * Defines and registers FirepowerBuff for persistence; its rules are inline in the class.
 */
#include "world/FirepowerBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(FirepowerBuff)
VX_REGISTER_PERSISTABLE(FirepowerBuff)

} // namespace vx
