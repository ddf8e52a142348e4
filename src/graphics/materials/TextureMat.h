#pragma once

#include "graphics/materials/ShadedMaterial.h"
#include "graphics/materials/TextureDef.h"

namespace vx {

// Draws its shaded texture with the effect "diffuse": dimmed by half, tinted red
// (1, 0.6, 0.6, 1).
class TextureMat : public ShadedMaterial<TextureMat, TextureDef> {
public:
    explicit TextureMat(const TextureDef& definition) : ShadedMaterial(definition, {0.5f, 0.5f, 0.5f, 1.0f}, {1.0f, 0.6f, 0.6f, 1.0f}) {}

    std::string effectName() const override { return "diffuse"; }
};

} // namespace vx
