/*
 * Forwards the flasher name and enable flag to the target's setFlasher when executed.
 */
#include "game/FlasherAction.h"

#include "graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(FlasherAction)
VX_REGISTER_PERSISTABLE(FlasherAction)

void FlasherAction::execute(EventObject& target)
{
    target.setFlasher(flasher, enable);
}

} // namespace vx
