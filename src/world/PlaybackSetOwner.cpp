#include "world/PlaybackSetOwner.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackSetOwner)

} // namespace vx
