#include "world/GameTriggers.h"

namespace vx {

VX_REGISTER_PERSISTABLE(GameTriggers)

} // namespace vx
