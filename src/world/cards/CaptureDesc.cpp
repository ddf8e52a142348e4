#include "world/cards/CaptureDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(CaptureDesc)

} // namespace vx
