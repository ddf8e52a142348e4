#pragma once

#include "game/EventAction.h"

#include <string>

namespace vx {

// Plays an animation of the object's visual.
class AnimationAction : public EventAction {
    VX_PERSISTABLE(AnimationAction)

public:
    template <BinderOf<AnimationAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("enable", &AnimationAction::enable)
            .bind("animation", &AnimationAction::animation)
            .bind("onComplete", &AnimationAction::onComplete)
            .template base<EventAction>();
    }

    void execute(EventObject& target) override;

    bool enable = true;
    std::string animation;
    // Fired once when the animation reaches its end; nothing when empty.
    std::string onComplete;
};

} // namespace vx
