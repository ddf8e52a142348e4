/*
 * Passes the definition's texture name on to the base material.
 */
#include "graphics/materials/SelectedMat.h"

#include "graphics/materials/SelectedDef.h"

namespace vx {

SelectedMat::SelectedMat(const SelectedDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
