/*
 * Builds the window colour material from the definition's colour alone.
 */
#include "graphics/materials/UiColorMat.h"

#include "graphics/materials/UiColorDef.h"

namespace vx {

UiColorMat::UiColorMat(const UiColorDef& definition) : ColorMaterial(definition.color) {}

} // namespace vx
