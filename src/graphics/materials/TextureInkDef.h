#pragma once

#include "graphics/materials/ShadedDefinition.h"

namespace vx {

// A shaded, inked texture: one TextureInkMat per definition value.
class TextureInkDef : public ShadedDefinition {
    VX_PERSISTABLE_HANDWRITTEN(TextureInkDef)

    using ShadedDefinition::ShadedDefinition;

    // A TextureInkMat.
    Effect* getMaterial() override;
};

} // namespace vx
