/*
 * Supplies the persistence definition and registration of VeteranBuff, whose behaviour is inline.
 */
#include "world/VeteranBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(VeteranBuff)
VX_REGISTER_PERSISTABLE(VeteranBuff)

} // namespace vx
