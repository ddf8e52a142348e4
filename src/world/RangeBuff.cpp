#include "world/RangeBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(RangeBuff)

} // namespace vx
