#include "world/cards/SummonDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(SummonDesc)

} // namespace vx
