/*
 * Registers TextureInkDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for TextureInkMat.
 */
#include "brask/graphics/materials/TextureInkDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/TextureInkMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureInkDef)

Effect* TextureInkDef::getMaterial() { return EffectSingleton<TextureInkMat, TextureInkDef>::instance()->getMaterial(*this); }

} // namespace vx
