/*
 * Registers TextureAlphaGlowDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for TextureAlphaGlowMat.
 */
#include "brask/graphics/materials/TextureAlphaGlowDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/TextureAlphaGlowMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureAlphaGlowDef)

Effect* TextureAlphaGlowDef::getMaterial() { return EffectSingleton<TextureAlphaGlowMat, TextureAlphaGlowDef>::instance()->getMaterial(*this); }

} // namespace vx
