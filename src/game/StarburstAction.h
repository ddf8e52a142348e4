#pragma once

#include "game/EventAction.h"

#include <string>

namespace vx {

// Fires a starburst at the object or at one of its bones.
class StarburstAction : public EventAction {
    VX_PERSISTABLE(StarburstAction)

public:
    template <BinderOf<StarburstAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("starburst", &StarburstAction::starburst)
            .bind("bone", &StarburstAction::bone)
            .template base<EventAction>();
    }

    void execute(EventObject& target) override;

    std::string starburst;
    // Where it starts; the object's position when empty or unknown.
    std::string bone;
};

} // namespace vx
