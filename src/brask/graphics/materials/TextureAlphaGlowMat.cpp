/*
 * Builds the material by handing the texture of a TextureAlphaGlowDef to TextureMaterial.
 */
#include "brask/graphics/materials/TextureAlphaGlowMat.h"

#include "brask/graphics/materials/TextureAlphaGlowDef.h"

namespace vx {

TextureAlphaGlowMat::TextureAlphaGlowMat(const TextureAlphaGlowDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
