/*
 * Registers the definition for persistence and looks up its PlayerInkMat in the kind's cache by
 * texture and colour.
 */
#include "graphics/materials/PlayerInkDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/PlayerInkMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlayerInkDef)

Effect* PlayerInkDef::getMaterial() { return EffectSingleton<PlayerInkMat, PlayerInkDef>::instance()->getMaterial(*this); }

} // namespace vx
