#include "brask/ui/WindowPostEventAction.h"

#include "brask/ui/WindowEventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowPostEventAction)
VX_REGISTER_PERSISTABLE(WindowPostEventAction)

void WindowPostEventAction::execute(WindowEventObject& window)
{
    window.postEvent(event);
}

} // namespace vx
