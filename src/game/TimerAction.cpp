/*
 * Hands the configured delay and event name to the object's own timers.
 */
#include "game/TimerAction.h"

#include "graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TimerAction)
VX_REGISTER_PERSISTABLE(TimerAction)

void TimerAction::execute(EventObject& target)
{
    target.addTimer(time, event);
}

} // namespace vx
