#include "app/game/CardDefinition.h"

namespace vx {

VX_REGISTER_PERSISTABLE(CardDefinition)

} // namespace vx
