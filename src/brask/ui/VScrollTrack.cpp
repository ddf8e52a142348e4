#include "brask/ui/VScrollTrack.h"

namespace vx {

VX_REGISTER_PERSISTABLE(VScrollTrack)

} // namespace vx
