#include "brask/ui/HScrollTrack.h"

namespace vx {

VX_REGISTER_PERSISTABLE(HScrollTrack)

} // namespace vx
