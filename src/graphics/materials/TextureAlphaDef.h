#pragma once

#include "graphics/materials/ShadedDefinition.h"

namespace vx {

// A shaded, blended texture: one TextureAlphaMat per definition value.
class TextureAlphaDef : public ShadedDefinition {
    VX_PERSISTABLE_HANDWRITTEN(TextureAlphaDef)

    using ShadedDefinition::ShadedDefinition;

    // A TextureAlphaMat.
    Effect* getMaterial() override;
};

} // namespace vx
