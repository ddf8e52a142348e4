/*
 * Builds the material by handing the definition's color to ColorMaterial.
 */
#include "brask/graphics/materials/ColorMat.h"

#include "brask/graphics/materials/ColorDef.h"

namespace vx {

ColorMat::ColorMat(const ColorDef& definition) : ColorMaterial(definition.color) {}

} // namespace vx
