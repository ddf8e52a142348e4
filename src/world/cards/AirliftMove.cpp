#include "world/cards/AirliftMove.h"

namespace vx {

VX_REGISTER_PERSISTABLE(AirliftMove)

} // namespace vx
