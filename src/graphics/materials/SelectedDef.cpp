/*
 * Registers the definition for persistence and takes its SelectedMat from the kind's cache, with
 * the definition itself as key.
 */
#include "graphics/materials/SelectedDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/SelectedMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(SelectedDef)

Effect* SelectedDef::getMaterial() { return EffectSingleton<SelectedMat, SelectedDef>::instance()->getMaterial(*this); }

} // namespace vx
