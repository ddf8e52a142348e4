#include "world/HexPlayback.h"

namespace vx {

VX_REGISTER_PERSISTABLE(HexPlayback)

} // namespace vx
