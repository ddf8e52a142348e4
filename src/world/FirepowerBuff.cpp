#include "world/FirepowerBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(FirepowerBuff)

} // namespace vx
