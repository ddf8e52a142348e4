#pragma once

#include "brask/game/EventAction.h"

#include <string>

namespace vx {

// Switches one of the object's flashers on or off.
class FlasherAction : public EventAction {
    VX_PERSISTABLE(FlasherAction)

public:
    static void bindFields(ObjectBinder<FlasherAction>& b)
    {
        b.bind("enable", &FlasherAction::enable)
            .bind("flasher", &FlasherAction::flasher)
            .base<EventAction>();
    }

    void execute(EventObject& target) override;

    bool enable = true;
    std::string flasher;
};

} // namespace vx
