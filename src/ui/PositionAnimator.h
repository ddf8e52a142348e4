#pragma once

#include "brask/math/Vector2i.h"
#include "ui/WindowAnimator.h"

namespace vx {

// Moves the window's drawing offset along the straight line to target at speed pixels per second,
// landing exactly on it.
class PositionAnimator : public WindowAnimator {
    VX_PERSISTABLE(PositionAnimator)

public:
    template <BinderOf<PositionAnimator> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("speed", &PositionAnimator::speed)
            .bind("target", &PositionAnimator::target)
            .bind("initialOffset", &PositionAnimator::initialOffset)
            .template base<WindowAnimator>();
    }

    void start(Vector2& offset, float& scale, float& alpha) override;
    bool step(float dt, Vector2& offset, float& scale, float& alpha) override;

    float speed = 0.0f;
    // Definitions give it; without one the window slides back to its laid-out place.
    Vector2i target;
    Vector2i initialOffset;
};

} // namespace vx
