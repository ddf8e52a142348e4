/*
 * Builds the selected-look material from the definition's texture name and nothing else.
 */
#include "graphics/materials/TextureSelectedMat.h"

#include "graphics/materials/TextureSelectedDef.h"

namespace vx {

TextureSelectedMat::TextureSelectedMat(const TextureSelectedDef& definition) : TextureMaterial(definition.texture) {}

} // namespace vx
