/*
 * Registers UiColorDef as persistable and gets its effect by passing itself to the EffectSingleton
 * for UiColorMat.
 */
#include "brask/graphics/materials/UiColorDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/UiColorMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UiColorDef)

Effect* UiColorDef::getMaterial() { return EffectSingleton<UiColorMat, UiColorDef>::instance()->getMaterial(*this); }

} // namespace vx
