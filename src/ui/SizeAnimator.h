/*
 * Declares a persistable scale animation whose speed, target and starting scale are read by key
 * together with the base animator's fields.
 */
#pragma once

#include "ui/WindowAnimator.h"

namespace vx {

// Moves the window's uniform scale toward target at speed per second.
class SizeAnimator : public WindowAnimator {
    VX_PERSISTABLE(SizeAnimator)

public:
    template <BinderOf<SizeAnimator> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("speed", &SizeAnimator::speed)
            .bind("target", &SizeAnimator::target)
            .bind("initialSize", &SizeAnimator::initialSize)
            .template base<WindowAnimator>();
    }

    void start(Vector2& offset, float& scale, float& alpha) override;
    bool step(float dt, Vector2& offset, float& scale, float& alpha) override;

    float speed = 0.0f;
    float target = 0.0f;
    // Copied to the scale by start, so a window drawn at another scale jumps here first.
    float initialSize = 1.0f;
};

} // namespace vx
