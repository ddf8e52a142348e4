/*
 * Supplies the persistence definitions that the card's class declaration calls for.
 */
#include "world/PlayerCard.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlayerCard)
VX_REGISTER_PERSISTABLE(PlayerCard)

} // namespace vx
