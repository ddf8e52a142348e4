/*
 * Builds the material by handing the texture of a TextureSelectedDef to TextureMaterial.
 */
#include "brask/graphics/materials/TextureSelectedMat.h"

#include "brask/graphics/materials/TextureSelectedDef.h"

namespace vx {

TextureSelectedMat::TextureSelectedMat(const TextureSelectedDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
