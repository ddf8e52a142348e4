#include "world/ImmobilizeBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ImmobilizeBuff)

} // namespace vx
