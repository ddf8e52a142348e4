#pragma once

#include "game/EventAction.h"

#include <string>

namespace vx {

// Plays or stops a sound of the object.
class SoundAction : public EventAction {
    VX_PERSISTABLE(SoundAction)

public:
    template <BinderOf<SoundAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("enable", &SoundAction::enable)
            .bind("dialog", &SoundAction::dialog)
            .bind("loop", &SoundAction::loop)
            .bind("sound", &SoundAction::sound)
            .bind("ownerOnly", &SoundAction::ownerOnly)
            .template base<EventAction>();
    }

    void execute(EventObject& target) override;

    bool enable = true;
    bool dialog = false;
    bool loop = false;
    std::string sound;
    // Heard only for objects of the local player.
    bool ownerOnly = false;
};

} // namespace vx
