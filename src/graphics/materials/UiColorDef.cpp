/*
 * Registers the flat colour definition for persistence and gets its material from the
 * EffectSingleton, keyed by the colour.
 */
#include "graphics/materials/UiColorDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/UiColorMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UiColorDef)

Effect* UiColorDef::getMaterial() { return EffectSingleton<UiColorMat, UiColorDef>::instance()->getMaterial(*this); }

} // namespace vx
