/*
 * Fades a window by changing alpha alone: start sets the first value and step moves it on,
 * returning approach's result.
 */
#include "ui/AlphaAnimator.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AlphaAnimator)
VX_REGISTER_PERSISTABLE(AlphaAnimator)

void AlphaAnimator::start(Vector2& /*offset*/, float& /*scale*/, float& alpha)
{
    alpha = initialAlpha;
}

bool AlphaAnimator::step(float dt, Vector2& /*offset*/, float& /*scale*/, float& alpha)
{
    return approach(alpha, target, speed, dt);
}

} // namespace vx
