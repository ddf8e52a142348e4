/*
 * Registers the definition for persistence and fetches its material from the cache shared by
 * ParticleAdditiveMat and this definition type, looked up by value.
 */
#include "graphics/materials/ParticleAdditiveDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/ParticleAdditiveMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ParticleAdditiveDef)

Effect* ParticleAdditiveDef::getMaterial() { return EffectSingleton<ParticleAdditiveMat, ParticleAdditiveDef>::instance()->getMaterial(*this); }

} // namespace vx
