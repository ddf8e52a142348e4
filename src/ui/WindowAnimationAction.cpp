/*
 * Hands its animators to the window in list order, clearing the old ones first because clearing
 * later would drop these too.
 */
#include "ui/WindowAnimationAction.h"

#include "ui/WindowEventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowAnimationAction)
VX_REGISTER_PERSISTABLE(WindowAnimationAction)

void WindowAnimationAction::execute(WindowEventObject& window)
{
    if (clearExisting)
        window.clearAnimators();
    for (const auto& animator : animators)
        window.playAnimator(animator, moveToFront);
}

} // namespace vx
