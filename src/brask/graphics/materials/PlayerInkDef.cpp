/*
 * Registers PlayerInkDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for PlayerInkMat.
 */
#include "brask/graphics/materials/PlayerInkDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/PlayerInkMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlayerInkDef)

Effect* PlayerInkDef::getMaterial() { return EffectSingleton<PlayerInkMat, PlayerInkDef>::instance()->getMaterial(*this); }

} // namespace vx
