#include "world/PlaybackUnload.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackUnload)

} // namespace vx
