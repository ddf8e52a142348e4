#include "world/LegendBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(LegendBuff)

} // namespace vx
