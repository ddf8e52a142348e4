/*
 * Makes ColorDef persistable and gets its effect from the ColorMat singleton, which is passed the
 * definition itself.
 */
#include "graphics/materials/ColorDef.h"

#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/ColorMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ColorDef)

Effect* ColorDef::getMaterial() { return EffectSingleton<ColorMat, ColorDef>::instance()->getMaterial(*this); }

} // namespace vx
