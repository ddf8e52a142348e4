#pragma once

#include "graphics/materials/ColorDefinition.h"

namespace vx {

// A window's flat colour: one UiColorMat per colour (alpha included).
class UiColorDef : public ColorDefinition {
    VX_PERSISTABLE_HANDWRITTEN(UiColorDef)

    UiColorDef() = default;
    explicit UiColorDef(const Vector4& color) : ColorDefinition(color) {}

    // A UiColorMat.
    Effect* getMaterial() override;
};

} // namespace vx
