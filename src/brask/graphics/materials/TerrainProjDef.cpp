/*
 * Registers TerrainProjDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for TerrainProjMat.
 */
#include "brask/graphics/materials/TerrainProjDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/TerrainProjMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TerrainProjDef)

Effect* TerrainProjDef::getMaterial() { return EffectSingleton<TerrainProjMat, TerrainProjDef>::instance()->getMaterial(*this); }

} // namespace vx
