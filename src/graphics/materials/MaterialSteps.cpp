/*
 * Passes textures and vectors to an effect's parameters and folds each failure into one bool. The
 * library step finds the handle by name, then the texture, and ends in the held-texture step.
 */
#include "graphics/materials/MaterialSteps.h"

#include "graphics/TextureLibrary.h"

namespace vx {

using platform::GraphicsResult;

bool setHeldTexture(platform::DeviceEffect& effect, platform::EffectHandle parameter, const Texture& texture)
{
    return effect.setTexture(parameter, texture.texture()) == GraphicsResult::Ok;
}

bool setLibraryTexture(platform::DeviceEffect& effect, const char* parameter, const std::string& textureName)
{
    const platform::EffectHandle handle = effect.parameterByName(parameter);
    // Checked before the library is asked, so an effect without the parameter causes no texture
    // request.
    if (!handle)
        return false;
    // Holds the texture until the effect has been given it.
    std::shared_ptr<Texture> texture;
    if (!TextureLibrary::instance()->getTexture(textureName, texture, TextureLibrary::Use::Scene))
        return false;
    return setHeldTexture(effect, handle, *texture);
}

bool setVectorParameter(platform::DeviceEffect& effect, const char* parameter, const Vector4& value)
{
    // A missing parameter has the null handle, which the effect refuses like a wrong value.
    return effect.setVector(effect.parameterByName(parameter), {value.x, value.y, value.z, value.w}) ==
        GraphicsResult::Ok;
}

} // namespace vx
