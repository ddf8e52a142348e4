/*
 * Registers PlayerDef as persistable and gets its effect by passing itself to the EffectSingleton
 * for PlayerMat.
 */
#include "brask/graphics/materials/PlayerDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/PlayerMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlayerDef)

Effect* PlayerDef::getMaterial() { return EffectSingleton<PlayerMat, PlayerDef>::instance()->getMaterial(*this); }

} // namespace vx
