/*
 * Forwards the configured sound settings to the object's playSound, skipping objects of other
 * players when ownerOnly is set.
 */
#include "game/SoundAction.h"

#include "graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(SoundAction)
VX_REGISTER_PERSISTABLE(SoundAction)

void SoundAction::execute(EventObject& target)
{
    if (!ownerOnly || target.ownedByLocalPlayer)
        target.playSound(sound, enable, loop, dialog);
}

} // namespace vx
