/*
 * Sets the named library texture, failing early while no effect is loaded.
 */
#include "graphics/materials/TextureMaterial.h"

#include "graphics/materials/MaterialSteps.h"

namespace vx {

bool TextureMaterial::setParameters() { return d3dEffect() && setLibraryTexture(*d3dEffect(), "tex0", texture); }

} // namespace vx
