#pragma once

#include "ui/WindowEventAction.h"

#include <string>

namespace vx {

// Posts an event to the window once seconds of its updates have passed.
class WindowTimerAction : public WindowEventAction {
    VX_PERSISTABLE(WindowTimerAction)

public:
    template <BinderOf<WindowTimerAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("event", &WindowTimerAction::event)
            .bind("seconds", &WindowTimerAction::seconds)
            .template base<WindowEventAction>();
    }

    void execute(WindowEventObject& window) override;

    std::string event;
    // Definitions give it; without one the event is posted at the next update.
    float seconds = 0.0f;
};

} // namespace vx
