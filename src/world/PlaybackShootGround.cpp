#include "world/PlaybackShootGround.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackShootGround)

} // namespace vx
