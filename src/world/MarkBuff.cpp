/*
 * Ties a buff with no fields of its own into persistence.
 */
#include "world/MarkBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(MarkBuff)
VX_REGISTER_PERSISTABLE(MarkBuff)

} // namespace vx
