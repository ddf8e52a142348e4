/*
 * Holds only the persistence macros of PacifyBuff; its answers are in the header.
 */
#include "world/PacifyBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PacifyBuff)
VX_REGISTER_PERSISTABLE(PacifyBuff)

} // namespace vx
