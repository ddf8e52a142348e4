/*
 * Passes its own starburst and bone to the target, which does the firing.
 */
#include "brask/game/StarburstAction.h"

#include "brask/graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(StarburstAction)
VX_REGISTER_PERSISTABLE(StarburstAction)

void StarburstAction::execute(EventObject& target)
{
    target.fireStarburst(starburst, bone);
}

} // namespace vx
