/*
 * Registers TextureDef as persistable and gets its effect by passing itself to the EffectSingleton
 * for TextureMat.
 */
#include "brask/graphics/materials/TextureDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/TextureMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureDef)

Effect* TextureDef::getMaterial() { return EffectSingleton<TextureMat, TextureDef>::instance()->getMaterial(*this); }

} // namespace vx
