/*
 * Builds the blended material, handing the definition's texture name to TextureMaterial.
 */
#include "graphics/materials/TextureAlphaSiMat.h"

#include "graphics/materials/TextureAlphaSiDef.h"

namespace vx {

TextureAlphaSiMat::TextureAlphaSiMat(const TextureAlphaSiDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
