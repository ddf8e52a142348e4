#pragma once

#include "graphics/materials/ShadedDefinition.h"

namespace vx {

// A shaded texture; its red tint marks what a player may not use: one TextureMat per definition value.
class TextureDef : public ShadedDefinition {
    VX_PERSISTABLE_HANDWRITTEN(TextureDef)

    using ShadedDefinition::ShadedDefinition;

    // A TextureMat.
    Effect* getMaterial() override;
};

} // namespace vx
