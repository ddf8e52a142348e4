/*
 * Supplies the persistence definition and registration of VisibilityBuff, whose behaviour is
 * inline.
 */
#include "world/VisibilityBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(VisibilityBuff)
VX_REGISTER_PERSISTABLE(VisibilityBuff)

} // namespace vx
