/*
 * Hands the stored event name to the target's own event posting.
 */
#include "game/PostEventAction.h"

#include "graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PostEventAction)
VX_REGISTER_PERSISTABLE(PostEventAction)

void PostEventAction::execute(EventObject& target)
{
    target.postEvent(event);
}

} // namespace vx
