/*
 * Forwards each event to the window manager's one instance and returns its answer, leaving the
 * three output parameters untouched.
 */
#include "ui/WindowManagerInputHandler.h"

#include "ui/WindowManager.h"

namespace vx {

bool WindowManagerInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>& /*pushOut*/,
                                       bool& /*pushFlag*/, std::string& /*popLabel*/)
{
    return WindowManager::instance()->handleInput(event);
}

} // namespace vx
