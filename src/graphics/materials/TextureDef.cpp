/*
 * Registers the shaded texture definition for persistence and passes it to the EffectSingleton
 * that supplies its TextureMat.
 */
#include "graphics/materials/TextureDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/TextureMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureDef)

Effect* TextureDef::getMaterial() { return EffectSingleton<TextureMat, TextureDef>::instance()->getMaterial(*this); }

} // namespace vx
