/*
 * Registers ParticleAdditiveDef as persistable and gets its effect by passing itself to the
 * EffectSingleton that pairs it with ParticleAdditiveMat.
 */
#include "brask/graphics/materials/ParticleAdditiveDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/ParticleAdditiveMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ParticleAdditiveDef)

Effect* ParticleAdditiveDef::getMaterial() { return EffectSingleton<ParticleAdditiveMat, ParticleAdditiveDef>::instance()->getMaterial(*this); }

} // namespace vx
