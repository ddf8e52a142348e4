/*
 * Sets the material's texture as "tex0" on the effect, failing without one.
 */
#include "brask/graphics/materials/TextureMaterial.h"

#include "brask/graphics/materials/MaterialSteps.h"

namespace vx {

bool TextureMaterial::setParameters() { return d3dEffect() && setLibraryTexture(*d3dEffect(), "tex0", texture); }

} // namespace vx
