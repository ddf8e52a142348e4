/*
 * Opens the particle manager's batch ahead of each effect pass and closes it again.
 */
#include "graphics/materials/ParticleMat.h"

#include "graphics/ParticleManager.h"
#include "graphics/materials/ParticleDef.h"

namespace vx {

ParticleMat::ParticleMat(const ParticleDef& definition) : TextureMaterial(definition.texture) {}

bool ParticleMat::beginPass(int pass)
{
    ParticleManager::beginPass();
    return Effect::beginPass(pass);
}

void ParticleMat::endPass()
{
    // The flush needs the effect pass still open, hence this order.
    ParticleManager::endPass();
    Effect::endPass();
}

} // namespace vx
