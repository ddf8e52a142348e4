#include "world/PlaybackBuff.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackBuff)

} // namespace vx
