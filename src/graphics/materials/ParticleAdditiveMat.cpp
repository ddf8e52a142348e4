/*
 * Brackets each effect pass with the particle manager's own begin and end calls.
 */
#include "graphics/materials/ParticleAdditiveMat.h"

#include "graphics/ParticleManager.h"
#include "graphics/materials/ParticleAdditiveDef.h"

namespace vx {

ParticleAdditiveMat::ParticleAdditiveMat(const ParticleAdditiveDef& definition) : TextureMaterial(definition.texture) {}

bool ParticleAdditiveMat::beginPass(int pass)
{
    ParticleManager::beginPass();
    return Effect::beginPass(pass);
}

void ParticleAdditiveMat::endPass()
{
    // Comes before the effect's endPass so that the batch is flushed while the pass is still open.
    ParticleManager::endPass();
    Effect::endPass();
}

} // namespace vx
