/*
 * Registers the glowing texture definition for persistence; its material comes from an
 * EffectSingleton keyed by the definition, so equal texture names share one.
 */
#include "graphics/materials/TextureAlphaGlowDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/TextureAlphaGlowMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureAlphaGlowDef)

Effect* TextureAlphaGlowDef::getMaterial() { return EffectSingleton<TextureAlphaGlowMat, TextureAlphaGlowDef>::instance()->getMaterial(*this); }

} // namespace vx
