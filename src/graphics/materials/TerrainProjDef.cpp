/*
 * Registers the definition for persistence and takes its TerrainProjMat from the kind's cache,
 * with the definition itself as key.
 */
#include "graphics/materials/TerrainProjDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/TerrainProjMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TerrainProjDef)

Effect* TerrainProjDef::getMaterial() { return EffectSingleton<TerrainProjMat, TerrainProjDef>::instance()->getMaterial(*this); }

} // namespace vx
