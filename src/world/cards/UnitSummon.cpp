/*
 * Defines and registers UnitSummon as persistable; its field bindings are in the header.
 */
#include "world/cards/UnitSummon.h"

namespace vx {

VX_DEFINE_PERSISTABLE(UnitSummon)
VX_REGISTER_PERSISTABLE(UnitSummon)

} // namespace vx
