#include "world/DisableBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(DisableBuff)

} // namespace vx
