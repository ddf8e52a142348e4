#pragma once

#include "graphics/materials/TextureMaterial.h"

namespace vx {

class TextureAlphaSiDef;

// A blended texture of the built-in meshes, with the effect file of SelectedMat; no glow.
class TextureAlphaSiMat : public TextureMaterial {
public:
    explicit TextureAlphaSiMat(const TextureAlphaSiDef& definition);

    std::string effectName() const override { return "selected"; }
    bool isTransparent() const override { return true; }
};

} // namespace vx
