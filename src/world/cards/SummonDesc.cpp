/*
 * Defines and registers SummonDesc as persistable; its field bindings are in the header.
 */
#include "world/cards/SummonDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(SummonDesc)
VX_REGISTER_PERSISTABLE(SummonDesc)

} // namespace vx
