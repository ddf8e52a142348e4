#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// A texture in the look of a selected object: one TextureSelectedMat per definition value.
class TextureSelectedDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(TextureSelectedDef)

    using TextureDefinition::TextureDefinition;

    // A TextureSelectedMat.
    Effect* getMaterial() override;
};

} // namespace vx
