#include "world/PlayerCard.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlayerCard)

} // namespace vx
