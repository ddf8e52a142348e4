/*
 * Defines and registers DisableBuff for persistence; its behaviour is inline in the class.
 */
#include "world/DisableBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(DisableBuff)
VX_REGISTER_PERSISTABLE(DisableBuff)

} // namespace vx
