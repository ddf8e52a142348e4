/*
 * Slides an offset in a straight line: start puts it at initialOffset, then each step moves it
 * towards target by speed times dt and returns false once it arrives.
 */
#include "ui/PositionAnimator.h"

#include <cmath>

namespace vx {

VX_DEFINE_PERSISTABLE(PositionAnimator)
VX_REGISTER_PERSISTABLE(PositionAnimator)

void PositionAnimator::start(Vector2& offset, float& /*scale*/, float& /*alpha*/)
{
    offset = {static_cast<float>(initialOffset.x), static_cast<float>(initialOffset.y)};
}

bool PositionAnimator::step(float dt, Vector2& offset, float& /*scale*/, float& /*alpha*/)
{
    Vector2 d{static_cast<float>(target.x) - offset.x, static_cast<float>(target.y) - offset.y};
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    float move = speed * dt;
    bool running = true;
    // The last move is cut to what is left: with 3 pixels to go and a move of 5, it moves 3 and
    // ends.
    if (distance < move) {
        move = distance;
        running = false;
    }
    const float squared = d.x * d.x + d.y * d.y;
    // With the offset already on target, dividing by the length would give NaN.
    if (squared > 0.0f) {
        const float length = std::sqrt(squared);
        d = {d.x / length, d.y / length};
    }
    offset = {offset.x + d.x * move, offset.y + d.y * move};
    return running;
}

} // namespace vx
