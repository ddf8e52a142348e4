#pragma once

#include "ui/WindowEventAction.h"

#include <string>

namespace vx {

// Posts an event to the window, to run when it next runs its posted events.
class WindowPostEventAction : public WindowEventAction {
    VX_PERSISTABLE(WindowPostEventAction)

public:
    template <BinderOf<WindowPostEventAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("event", &WindowPostEventAction::event).template base<WindowEventAction>();
    }

    void execute(WindowEventObject& window) override;

    std::string event;
};

} // namespace vx
