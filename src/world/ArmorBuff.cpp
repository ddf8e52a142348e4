#include "world/ArmorBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ArmorBuff)

} // namespace vx
