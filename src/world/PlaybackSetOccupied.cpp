#include "world/PlaybackSetOccupied.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackSetOccupied)

} // namespace vx
