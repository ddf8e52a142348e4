#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// A blended texture of the built-in meshes: one TextureAlphaSiMat per definition value.
class TextureAlphaSiDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(TextureAlphaSiDef)

    using TextureDefinition::TextureDefinition;

    // A TextureAlphaSiMat.
    Effect* getMaterial() override;
};

} // namespace vx
