#pragma once

#include "graphics/materials/UiTextureMaterial.h"

namespace vx {

class UiTextureDisabledDef;

// Draws a window's texture as a disabled control with the effect "uitexturedisabled".
class UiTextureDisabledMat : public UiTextureMaterial {
public:
    explicit UiTextureDisabledMat(const UiTextureDisabledDef& definition);

    std::string effectName() const override { return "uitexturedisabled"; }
    // The held texture into "tex0"; false when the effect lacks "tex0", there is no texture or
    // the effect refuses it.
    bool setParameters() override;
};

} // namespace vx
