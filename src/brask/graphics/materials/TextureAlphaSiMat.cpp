/*
 * Builds the material by handing the texture of a TextureAlphaSiDef to TextureMaterial.
 */
#include "brask/graphics/materials/TextureAlphaSiMat.h"

#include "brask/graphics/materials/TextureAlphaSiDef.h"

namespace vx {

TextureAlphaSiMat::TextureAlphaSiMat(const TextureAlphaSiDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
