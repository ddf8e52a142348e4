/*
 * Registers the definition for persistence and obtains its material through the EffectSingleton of
 * its own type pair, separate from the glowing kind's.
 */
#include "graphics/materials/TextureAlphaSiDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/TextureAlphaSiMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureAlphaSiDef)

Effect* TextureAlphaSiDef::getMaterial() { return EffectSingleton<TextureAlphaSiMat, TextureAlphaSiDef>::instance()->getMaterial(*this); }

} // namespace vx
