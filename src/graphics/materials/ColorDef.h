#pragma once

#include "graphics/materials/ColorDefinition.h"

namespace vx {

// A flat colour in the world: one ColorMat per definition value.
class ColorDef : public ColorDefinition {
    VX_PERSISTABLE_HANDWRITTEN(ColorDef)

    using ColorDefinition::ColorDefinition;

    // A ColorMat.
    Effect* getMaterial() override;
};

} // namespace vx
