#include "world/PlaybackMove.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackMove)

} // namespace vx
