/*
 * Registers TextureAlphaSiDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for TextureAlphaSiMat.
 */
#include "brask/graphics/materials/TextureAlphaSiDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/TextureAlphaSiMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureAlphaSiDef)

Effect* TextureAlphaSiDef::getMaterial() { return EffectSingleton<TextureAlphaSiMat, TextureAlphaSiDef>::instance()->getMaterial(*this); }

} // namespace vx
