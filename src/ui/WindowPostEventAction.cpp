/*
 * Passes the bound event name to the window's postEvent, changing none of the action's own fields.
 */
#include "ui/WindowPostEventAction.h"

#include "ui/WindowEventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowPostEventAction)
VX_REGISTER_PERSISTABLE(WindowPostEventAction)

void WindowPostEventAction::execute(WindowEventObject& window)
{
    window.postEvent(event);
}

} // namespace vx
