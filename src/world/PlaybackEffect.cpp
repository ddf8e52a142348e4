#include "world/PlaybackEffect.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackEffect)

} // namespace vx
