/*
 * Builds the material by handing the definition's texture to TextureMaterial.
 */
#include "brask/graphics/materials/SelectedMat.h"

#include "brask/graphics/materials/SelectedDef.h"

namespace vx {

SelectedMat::SelectedMat(const SelectedDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
