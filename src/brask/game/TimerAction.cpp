/*
 * Hands its time and event to the target, which receives them as a timer.
 */
#include "brask/game/TimerAction.h"

#include "brask/graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TimerAction)
VX_REGISTER_PERSISTABLE(TimerAction)

void TimerAction::execute(EventObject& target)
{
    target.addTimer(time, event);
}

} // namespace vx
