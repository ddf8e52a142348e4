#include "world/PlaybackRemoveUnit.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackRemoveUnit)

} // namespace vx
