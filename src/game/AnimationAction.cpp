#include "game/AnimationAction.h"

#include "graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AnimationAction)
VX_REGISTER_PERSISTABLE(AnimationAction)

void AnimationAction::execute(EventObject& target)
{
    target.playAnimation(animation, onComplete, enable);
}

} // namespace vx
