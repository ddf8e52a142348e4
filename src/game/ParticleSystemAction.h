#pragma once

#include "game/EventAction.h"

#include <string>

namespace vx {

// Starts or stops one of the particle emitters bound to the object's bones.
class ParticleSystemAction : public EventAction {
    VX_PERSISTABLE(ParticleSystemAction)

public:
    template <BinderOf<ParticleSystemAction> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("enable", &ParticleSystemAction::enable)
            .bind("particleSystem", &ParticleSystemAction::particleSystem)
            .template base<EventAction>();
    }

    void execute(EventObject& target) override;

    bool enable = true;
    std::string particleSystem;
};

} // namespace vx
