/*
 * Declares an animator that has three bound settings and keeps no progress of its own, since the
 * current opacity is the caller's alpha.
 */
#pragma once

#include "ui/WindowAnimator.h"

namespace vx {

// Moves the window's opacity toward target at speed per second.
class AlphaAnimator : public WindowAnimator {
    VX_PERSISTABLE(AlphaAnimator)

public:
    template <BinderOf<AlphaAnimator> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("speed", &AlphaAnimator::speed)
            .bind("target", &AlphaAnimator::target)
            .bind("initialAlpha", &AlphaAnimator::initialAlpha)
            .template base<WindowAnimator>();
    }

    void start(Vector2& offset, float& scale, float& alpha) override;
    bool step(float dt, Vector2& offset, float& scale, float& alpha) override;

    // Opacity change per second: at 0.5, a fade from 1 to 0 takes about two seconds.
    float speed = 0.0f;
    float target = 0.0f;
    // Used only by start; when start is not called, the fade begins from the window's current
    // alpha.
    float initialAlpha = 1.0f;
};

} // namespace vx
