/*
 * Registers TextureSelectedDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for TextureSelectedMat.
 */
#include "brask/graphics/materials/TextureSelectedDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/TextureSelectedMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureSelectedDef)

Effect* TextureSelectedDef::getMaterial() { return EffectSingleton<TextureSelectedMat, TextureSelectedDef>::instance()->getMaterial(*this); }

} // namespace vx
