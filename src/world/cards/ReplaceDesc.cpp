/*
 * Supplies the persistable definition and registration of ReplaceDesc; the bindings are inline.
 */
#include "world/cards/ReplaceDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ReplaceDesc)
VX_REGISTER_PERSISTABLE(ReplaceDesc)

} // namespace vx
