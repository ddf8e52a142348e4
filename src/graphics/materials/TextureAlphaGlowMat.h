#pragma once

#include "graphics/materials/TextureMaterial.h"

namespace vx {

class TextureAlphaGlowDef;

// A blended texture that also shines in the glow pass, with the effect file of SelectedMat.
class TextureAlphaGlowMat : public TextureMaterial {
public:
    explicit TextureAlphaGlowMat(const TextureAlphaGlowDef& definition);

    std::string effectName() const override { return "selected"; }
    bool isTransparent() const override { return true; }
    bool isGlowing() const override { return true; }
};

} // namespace vx
