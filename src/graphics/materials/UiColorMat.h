#pragma once

#include "graphics/materials/ColorMaterial.h"

namespace vx {

class UiColorDef;

// Draws a window in one colour with the effect "uicolor".
class UiColorMat : public ColorMaterial {
public:
    explicit UiColorMat(const UiColorDef& definition);

    std::string effectName() const override { return "uicolor"; }
};

} // namespace vx
