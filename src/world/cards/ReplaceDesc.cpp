#include "world/cards/ReplaceDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ReplaceDesc)

} // namespace vx
