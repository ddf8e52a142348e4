/*
 * Draws a library texture in the disabled look.
 */
#include "graphics/materials/UiTextureDisabledMat.h"

#include "graphics/materials/UiTextureDisabledDef.h"

namespace vx {

UiTextureDisabledMat::UiTextureDisabledMat(const UiTextureDisabledDef& definition)
    : UiTextureMaterial(definition.texture, nullptr)
{
}

bool UiTextureDisabledMat::setParameters()
{
    if (!d3dEffect())
        return false;
    const platform::EffectHandle tex0 = d3dEffect()->parameterByName("tex0");
    // Unlike in UiTextureMat, "tex0" is required: without it this fails before any texture is
    // fetched.
    return tex0 && setTexture(tex0);
}

} // namespace vx
