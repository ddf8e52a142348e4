#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// A blended texture that also shines in the glow pass: one TextureAlphaGlowMat per definition value.
class TextureAlphaGlowDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(TextureAlphaGlowDef)

    using TextureDefinition::TextureDefinition;

    // A TextureAlphaGlowMat.
    Effect* getMaterial() override;
};

} // namespace vx
