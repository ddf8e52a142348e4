/*
 * Registers TextureAlphaDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for TextureAlphaMat.
 */
#include "brask/graphics/materials/TextureAlphaDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/TextureAlphaMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureAlphaDef)

Effect* TextureAlphaDef::getMaterial() { return EffectSingleton<TextureAlphaMat, TextureAlphaDef>::instance()->getMaterial(*this); }

} // namespace vx
