/*
 * Feeds the effect a window's texture and scroll speed, treating either parameter as optional.
 */
#include "graphics/materials/UiTextureMat.h"

#include "graphics/materials/UiTextureDef.h"

namespace vx {

// The null source makes the base class fetch the texture from the library by name.
UiTextureMat::UiTextureMat(const UiTextureDef& definition)
    : UiTextureMaterial(definition.texture, nullptr), scrollSpeed(definition.scrollSpeed)
{
}

bool UiTextureMat::setParameters()
{
    platform::DeviceEffect* fx = d3dEffect();
    if (!fx)
        return false;
    const platform::EffectHandle tex0 = fx->parameterByName("tex0");
    // A texture failure returns before the speed is set.
    if (tex0 && !setTexture(tex0))
        return false;
    const platform::EffectHandle scroll = fx->parameterByName("scrollSpeed");
    if (!scroll)
        return true;
    const float speed[2] = {scrollSpeed.x, scrollSpeed.y};
    return fx->setFloatArray(scroll, speed, 2) == platform::GraphicsResult::Ok;
}

} // namespace vx
