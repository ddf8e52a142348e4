/*
 * Defines and registers ValueRange as a persistable type.
 */
#include "world/ValueRange.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ValueRange)
VX_REGISTER_PERSISTABLE(ValueRange)

} // namespace vx
