/*
 * Registers the inked texture definition for persistence and lets the EffectSingleton of its type
 * pair supply the material for its value.
 */
#include "graphics/materials/TextureInkDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/TextureInkMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureInkDef)

Effect* TextureInkDef::getMaterial() { return EffectSingleton<TextureInkMat, TextureInkDef>::instance()->getMaterial(*this); }

} // namespace vx
