#include "world/cards/BuffDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(BuffDesc)

} // namespace vx
