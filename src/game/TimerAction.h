#pragma once

#include "game/EventAction.h"

#include <string>

namespace vx {

// Posts an event to the object after a delay.
class TimerAction : public EventAction {
    VX_PERSISTABLE(TimerAction)

public:
    template <BinderOf<TimerAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("event", &TimerAction::event)
            .bind("time", &TimerAction::time)
            .template base<EventAction>();
    }

    void execute(EventObject& target) override;

    std::string event;
    float time = 0.0f; // seconds
};

} // namespace vx
