#include "app/game/OrderMaker.h"

namespace vx {

VX_REGISTER_PERSISTABLE(OrderMaker)

} // namespace vx
