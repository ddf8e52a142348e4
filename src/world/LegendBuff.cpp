/*
 * Persistence definition and registration of the buff; its modifiers are inline in the header.
 */
#include "world/LegendBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(LegendBuff)
VX_REGISTER_PERSISTABLE(LegendBuff)

} // namespace vx
