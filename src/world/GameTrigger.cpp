/*
 * Defines and registers GameTrigger for persistence; its default answers are inline in the class.
 */
#include "world/GameTrigger.h"

namespace vx {

VX_DEFINE_PERSISTABLE(GameTrigger)
VX_REGISTER_PERSISTABLE(GameTrigger)

} // namespace vx
