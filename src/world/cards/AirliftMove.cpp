/*
 * Supplies the persistence definition and registration of AirliftMove, a plain data holder.
 */
#include "world/cards/AirliftMove.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AirliftMove)
VX_REGISTER_PERSISTABLE(AirliftMove)

} // namespace vx
