#pragma once

#include "graphics/materials/ColorMaterial.h"

namespace vx {

class ColorDef;

// Draws in one colour with the effect "color".
class ColorMat : public ColorMaterial {
public:
    explicit ColorMat(const ColorDef& definition);

    std::string effectName() const override { return "color"; }
};

} // namespace vx
