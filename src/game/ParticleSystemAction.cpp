/*
 * Forwards the emitter name and the enable flag to the object the action runs on.
 */
#include "game/ParticleSystemAction.h"

#include "graphics/EventObject.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ParticleSystemAction)
VX_REGISTER_PERSISTABLE(ParticleSystemAction)

void ParticleSystemAction::execute(EventObject& target)
{
    target.setParticleSystem(particleSystem, enable);
}

} // namespace vx
