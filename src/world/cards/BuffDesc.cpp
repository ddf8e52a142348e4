/*
 * Supplies the persistable definition and registration of BuffDesc; the bindings are inline.
 */
#include "world/cards/BuffDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(BuffDesc)
VX_REGISTER_PERSISTABLE(BuffDesc)

} // namespace vx
