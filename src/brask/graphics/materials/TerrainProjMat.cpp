/*
 * Builds the material by handing the definition's texture to TextureMaterial.
 */
#include "brask/graphics/materials/TerrainProjMat.h"

#include "brask/graphics/materials/TerrainProjDef.h"

namespace vx {

TerrainProjMat::TerrainProjMat(const TerrainProjDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
