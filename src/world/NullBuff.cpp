#include "world/NullBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(NullBuff)

} // namespace vx
