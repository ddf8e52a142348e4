#include "world/PlaybackDirectDamage.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackDirectDamage)

} // namespace vx
