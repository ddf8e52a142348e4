/*
 * Registers the definition for persistence and looks up its PlayerMat in the kind's cache by
 * texture and colour.
 */
#include "graphics/materials/PlayerDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/PlayerMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlayerDef)

Effect* PlayerDef::getMaterial() { return EffectSingleton<PlayerMat, PlayerDef>::instance()->getMaterial(*this); }

} // namespace vx
