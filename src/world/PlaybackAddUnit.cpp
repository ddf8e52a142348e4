#include "world/PlaybackAddUnit.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackAddUnit)

} // namespace vx
