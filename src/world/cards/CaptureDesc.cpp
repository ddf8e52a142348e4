/*
 * Supplies the persistable definition and registration of CaptureDesc; the bindings are inline.
 */
#include "world/cards/CaptureDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CaptureDesc)
VX_REGISTER_PERSISTABLE(CaptureDesc)

} // namespace vx
