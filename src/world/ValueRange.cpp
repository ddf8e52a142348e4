#include "world/ValueRange.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ValueRange)

} // namespace vx
