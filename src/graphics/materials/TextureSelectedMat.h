#pragma once

#include "graphics/materials/TextureMaterial.h"

namespace vx {

class TextureSelectedDef;

// A texture in the look of a selected object, with the effect "diffuseselected".
class TextureSelectedMat : public TextureMaterial {
public:
    explicit TextureSelectedMat(const TextureSelectedDef& definition);

    std::string effectName() const override { return "diffuseselected"; }
};

} // namespace vx
