/*
 * Registers SelectedDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for SelectedMat.
 */
#include "brask/graphics/materials/SelectedDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/SelectedMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(SelectedDef)

Effect* SelectedDef::getMaterial() { return EffectSingleton<SelectedMat, SelectedDef>::instance()->getMaterial(*this); }

} // namespace vx
