/*
 * Passes the configured starburst and bone names to the object, which does the firing.
 */
#include "game/StarburstAction.h"

#include "graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(StarburstAction)
VX_REGISTER_PERSISTABLE(StarburstAction)

void StarburstAction::execute(EventObject& target)
{
    target.fireStarburst(starburst, bone);
}

} // namespace vx
