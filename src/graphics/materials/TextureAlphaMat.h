#pragma once

#include "graphics/materials/ShadedMaterial.h"
#include "graphics/materials/TextureAlphaDef.h"

namespace vx {

// Draws its shaded texture with the effect "diffusealpha": dimmed to 0.6,
// tinted brighter by half.
class TextureAlphaMat : public ShadedMaterial<TextureAlphaMat, TextureAlphaDef> {
public:
    explicit TextureAlphaMat(const TextureAlphaDef& definition) : ShadedMaterial(definition, {0.6f, 0.6f, 0.6f, 1.0f}, {1.5f, 1.5f, 1.5f, 1.0f}) {}

    std::string effectName() const override { return "diffusealpha"; }
    bool isTransparent() const override { return true; }
};

} // namespace vx
