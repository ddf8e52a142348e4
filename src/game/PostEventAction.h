#pragma once

#include "game/EventAction.h"

#include <string>

namespace vx {

// Posts an event to the object, fired at its next update.
class PostEventAction : public EventAction {
    VX_PERSISTABLE(PostEventAction)

public:
    template <BinderOf<PostEventAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("event", &PostEventAction::event)
            .template base<EventAction>();
    }

    void execute(EventObject& target) override;

    std::string event;
};

} // namespace vx
