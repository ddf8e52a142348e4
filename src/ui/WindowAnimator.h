#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/math/Vector2.h"

#include <string>

namespace vx {

// Moves one animated value of a window (offset, scale or alpha) toward a target at a constant
// speed. An animator keeps nothing between steps but its settings, so one object can run on
// several windows at once and be restarted at will.
class WindowAnimator : public Persistable {
public:
    static constexpr const char* staticClassName = "WindowAnimator";
    template <BinderOf<WindowAnimator> Binder>
    static void bindFields(Binder& b) { b.bind("onComplete", &WindowAnimator::onComplete); }

    // Applies the initial value; the base applies none.
    virtual void start(Vector2& /*offset*/, float& /*scale*/, float& /*alpha*/) {}
    // Advances the value; true while still running, false once it has arrived.
    virtual bool step(float dt, Vector2& offset, float& scale, float& alpha) = 0;

    // The event executed on the window when the animator finishes; empty for none.
    std::string onComplete;

protected:
    // Moves value toward target by dt × speed; false (with value on the target) once a step
    // would pass it. A step that lands exactly on the target still counts as running.
    static bool approach(float& value, float target, float speed, float dt);
};

} // namespace vx
