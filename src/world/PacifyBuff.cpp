#include "world/PacifyBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PacifyBuff)

} // namespace vx
