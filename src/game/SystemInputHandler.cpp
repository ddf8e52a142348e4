/*
 * Swallows F12 key presses and runs the full-screen switch; with an empty switch the press is
 * still consumed.
 */
#include "game/SystemInputHandler.h"

#include "brask/InputEvent.h"

namespace vx {

bool SystemInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>&, bool&, std::string&)
{
    if (event.type != InputEvent::keyDown || event.a != f12)
        return false;
    if (toggleFullScreen_)
        toggleFullScreen_();
    return true;
}

} // namespace vx
