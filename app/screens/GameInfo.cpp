#include "app/screens/GameInfo.h"

namespace vx {

VX_REGISTER_PERSISTABLE(GameInfo)

} // namespace vx
