/*
 * Passes the definition's colour to the base, whose setParameters sends it to the effect.
 */
#include "graphics/materials/ColorMat.h"

#include "graphics/materials/ColorDef.h"

namespace vx {

ColorMat::ColorMat(const ColorDef& definition) : ColorMaterial(definition.color) {}

} // namespace vx
