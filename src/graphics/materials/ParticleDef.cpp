/*
 * Registers the definition for persistence and takes its ParticleMat from the kind's cache, with
 * the definition itself as key.
 */
#include "graphics/materials/ParticleDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/ParticleMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ParticleDef)

Effect* ParticleDef::getMaterial() { return EffectSingleton<ParticleMat, ParticleDef>::instance()->getMaterial(*this); }

} // namespace vx
