#include "app/screens/ReplayGame.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ReplayGame)

} // namespace vx
