/*
 * Builds the glowing material from the texture name alone, keeping no definition.
 */
#include "graphics/materials/TextureAlphaGlowMat.h"

#include "graphics/materials/TextureAlphaGlowDef.h"

namespace vx {

TextureAlphaGlowMat::TextureAlphaGlowMat(const TextureAlphaGlowDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
