#include "world/GameTrigger.h"

namespace vx {

VX_REGISTER_PERSISTABLE(GameTrigger)

} // namespace vx
