#include "world/MarkBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(MarkBuff)

} // namespace vx
