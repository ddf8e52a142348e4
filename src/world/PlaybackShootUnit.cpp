#include "world/PlaybackShootUnit.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackShootUnit)

} // namespace vx
