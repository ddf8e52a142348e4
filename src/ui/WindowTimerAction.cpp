/*
 * Hands the bound delay and event to the window's addTimer; the action itself counts no time.
 */
#include "ui/WindowTimerAction.h"

#include "ui/WindowEventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowTimerAction)
VX_REGISTER_PERSISTABLE(WindowTimerAction)

void WindowTimerAction::execute(WindowEventObject& window)
{
    window.addTimer(seconds, event);
}

} // namespace vx
