#pragma once

#include "game/EventAction.h"

#include <string>

namespace vx {

// Switches one of the object's flashers on or off.
class FlasherAction : public EventAction {
    VX_PERSISTABLE(FlasherAction)

public:
    template <BinderOf<FlasherAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("enable", &FlasherAction::enable)
            .bind("flasher", &FlasherAction::flasher)
            .template base<EventAction>();
    }

    void execute(EventObject& target) override;

    bool enable = true;
    std::string flasher;
};

} // namespace vx
