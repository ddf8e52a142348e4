#include "world/cards/UnitSummon.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UnitSummon)

} // namespace vx
