/*
 * Registers the definition type for persistence and gets its material from the EffectSingleton for
 * this pair of types, passing itself as the key.
 */
#include "graphics/materials/TextureAlphaDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/TextureAlphaMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureAlphaDef)

Effect* TextureAlphaDef::getMaterial() { return EffectSingleton<TextureAlphaMat, TextureAlphaDef>::instance()->getMaterial(*this); }

} // namespace vx
