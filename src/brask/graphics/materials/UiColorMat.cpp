/*
 * Builds the material by handing the definition's color to ColorMaterial.
 */
#include "brask/graphics/materials/UiColorMat.h"

#include "brask/graphics/materials/UiColorDef.h"

namespace vx {

UiColorMat::UiColorMat(const UiColorDef& definition) : ColorMaterial(definition.color) {}

} // namespace vx
