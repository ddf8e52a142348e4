/*
 * Passes the bound sound name to the window's playSound, so execute itself holds no playback
 * state.
 */
#include "ui/WindowSoundAction.h"

#include "ui/WindowEventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowSoundAction)
VX_REGISTER_PERSISTABLE(WindowSoundAction)

void WindowSoundAction::execute(WindowEventObject& window)
{
    window.playSound(sound);
}

} // namespace vx
