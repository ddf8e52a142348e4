#pragma once

#include "brask/math/Vector4.h"
#include "graphics/materials/Effect.h"

namespace vx {

// The materials of a flat colour: the effect's "color" set from the definition's colour.
class ColorMaterial : public Effect {
public:
    explicit ColorMaterial(const Vector4& color) : color(color) {}

    // False when the effect lacks "color" or refuses it.
    bool setParameters() override;

    Vector4 color;
};

} // namespace vx
