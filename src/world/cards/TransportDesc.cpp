#include "world/cards/TransportDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TransportDesc)

} // namespace vx
