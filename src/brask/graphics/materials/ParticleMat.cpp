/*
 * Takes its texture from a ParticleDef and calls ParticleManager ahead of Effect at both the start
 * and the end of a pass.
 */
#include "brask/graphics/materials/ParticleMat.h"

#include "brask/graphics/ParticleManager.h"
#include "brask/graphics/materials/ParticleDef.h"

namespace vx {

ParticleMat::ParticleMat(const ParticleDef& definition) : TextureMaterial(definition.texture) {}

bool ParticleMat::beginPass(int pass)
{
    ParticleManager::beginPass();
    return Effect::beginPass(pass);
}

void ParticleMat::endPass()
{
    ParticleManager::endPass();
    Effect::endPass();
}

} // namespace vx
