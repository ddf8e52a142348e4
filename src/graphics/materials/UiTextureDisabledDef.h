#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// A window's texture in the look of a disabled control: one UiTextureDisabledMat per texture.
class UiTextureDisabledDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(UiTextureDisabledDef)

    UiTextureDisabledDef() = default;
    explicit UiTextureDisabledDef(std::string texture) : TextureDefinition(std::move(texture)) {}

    // A UiTextureDisabledMat.
    Effect* getMaterial() override;
};

} // namespace vx
