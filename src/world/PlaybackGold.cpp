#include "world/PlaybackGold.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackGold)

} // namespace vx
