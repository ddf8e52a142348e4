/*
 * Builds the terrain projection material, which takes only the texture name from its definition.
 */
#include "graphics/materials/TerrainProjMat.h"

#include "graphics/materials/TerrainProjDef.h"

namespace vx {

TerrainProjMat::TerrainProjMat(const TerrainProjDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
