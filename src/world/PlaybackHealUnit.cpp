#include "world/PlaybackHealUnit.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackHealUnit)

} // namespace vx
