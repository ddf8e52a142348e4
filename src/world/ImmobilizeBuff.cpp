/*
 * Persistence definition and registration of the buff; its answers are inline in the header.
 */
#include "world/ImmobilizeBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ImmobilizeBuff)
VX_REGISTER_PERSISTABLE(ImmobilizeBuff)

} // namespace vx
