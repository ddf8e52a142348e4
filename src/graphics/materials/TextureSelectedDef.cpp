/*
 * Registers the selected-look definition for persistence and fetches its material from the
 * EffectSingleton of its type pair, with the texture name as key.
 */
#include "graphics/materials/TextureSelectedDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/TextureSelectedMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureSelectedDef)

Effect* TextureSelectedDef::getMaterial() { return EffectSingleton<TextureSelectedMat, TextureSelectedDef>::instance()->getMaterial(*this); }

} // namespace vx
