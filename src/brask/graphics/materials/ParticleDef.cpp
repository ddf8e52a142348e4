/*
 * Registers ParticleDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for ParticleMat.
 */
#include "brask/graphics/materials/ParticleDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/ParticleMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ParticleDef)

Effect* ParticleDef::getMaterial() { return EffectSingleton<ParticleMat, ParticleDef>::instance()->getMaterial(*this); }

} // namespace vx
