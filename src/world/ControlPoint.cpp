#include "world/ControlPoint.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ControlPoint)

} // namespace vx
