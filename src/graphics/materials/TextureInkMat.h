#pragma once

#include "graphics/materials/ShadedMaterial.h"
#include "graphics/materials/TextureInkDef.h"

namespace vx {

// Draws its shaded texture with the effect "ink": dimmed by half, tinted
// brighter by half.
class TextureInkMat : public ShadedMaterial<TextureInkMat, TextureInkDef> {
public:
    explicit TextureInkMat(const TextureInkDef& definition) : ShadedMaterial(definition, {0.5f, 0.5f, 0.5f, 1.0f}, {1.5f, 1.5f, 1.5f, 1.0f}) {}

    std::string effectName() const override { return "ink"; }
};

} // namespace vx
