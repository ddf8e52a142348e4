#pragma once

#include "ui/WindowAnimator.h"
#include "ui/WindowEventAction.h"

#include <memory>
#include <vector>

namespace vx {

// Starts animators on the window, by default after dropping those already running.
class WindowAnimationAction : public WindowEventAction {
    VX_PERSISTABLE(WindowAnimationAction)

public:
    template <BinderOf<WindowAnimationAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("moveToFront", &WindowAnimationAction::moveToFront)
            .bind("clearExisting", &WindowAnimationAction::clearExisting)
            .bind("animators", &WindowAnimationAction::animators)
            .template base<WindowEventAction>();
    }

    void execute(WindowEventObject& window) override;

    // Shared with clones: animators hold no running state.
    std::vector<std::shared_ptr<WindowAnimator>> animators;
    bool moveToFront = false;
    bool clearExisting = true;
};

} // namespace vx
