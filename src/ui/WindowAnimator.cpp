/*
 * Steps a float toward a target without overshoot: from 0 to 1 at speed 4, a 0.25 step returns
 * true, the next false.
 */
#include "ui/WindowAnimator.h"

namespace vx {

bool WindowAnimator::approach(float& value, float target, float speed, float dt)
{
    if (value < target) {
        const float c = value + dt * speed;
        if (c <= target) {
            value = c;
            return true;
        }
    } else {
        const float c = value - dt * speed;
        if (c >= target) {
            value = c;
            return true;
        }
    }
    value = target;
    return false;
}

} // namespace vx
