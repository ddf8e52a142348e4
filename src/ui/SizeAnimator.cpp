/*
 * Sets a window's scale to a starting value, then steps it towards a target, leaving offset and
 * alpha alone.
 */
#include "ui/SizeAnimator.h"

namespace vx {

VX_DEFINE_PERSISTABLE(SizeAnimator)
VX_REGISTER_PERSISTABLE(SizeAnimator)

void SizeAnimator::start(Vector2& /*offset*/, float& scale, float& /*alpha*/)
{
    scale = initialSize;
}

bool SizeAnimator::step(float dt, Vector2& /*offset*/, float& scale, float& /*alpha*/)
{
    return approach(scale, target, speed, dt);
}

} // namespace vx
