#include "world/VeteranBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(VeteranBuff)

} // namespace vx
