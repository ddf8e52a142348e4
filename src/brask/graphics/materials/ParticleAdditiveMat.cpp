/*
 * Builds the material by handing the texture of a ParticleAdditiveDef to TextureMaterial.
 */
#include "brask/graphics/materials/ParticleAdditiveMat.h"

#include "brask/graphics/materials/ParticleAdditiveDef.h"

namespace vx {

ParticleAdditiveMat::ParticleAdditiveMat(const ParticleAdditiveDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
