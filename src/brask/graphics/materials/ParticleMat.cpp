#include "brask/graphics/materials/ParticleMat.h"

#include "brask/graphics/materials/ParticleDef.h"

namespace vx {

ParticleMat::ParticleMat(const ParticleDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
