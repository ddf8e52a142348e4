/*
 * Fetches a window's texture on demand, holds it between draws and gives it up when it goes
 * unused, changes or loses its device.
 */
#include "graphics/materials/UiTextureMaterial.h"

#include "graphics/TextureCreator.h"
#include "graphics/TextureLibrary.h"
#include "graphics/materials/MaterialSteps.h"

namespace vx {

bool UiTextureMaterial::setTexture(platform::EffectHandle parameter)
{
    if (!heldTexture) {
        // Fetched into a local, so a failure leaves heldTexture empty and the next call tries
        // again.
        std::shared_ptr<Texture> fetched;
        const bool found = textureSource
            ? textureSource->getTexture(fetched)
            : TextureLibrary::instance()->getTexture(texture, fetched, TextureLibrary::Use::Interface);
        if (!found || !fetched)
            return false;
        heldTexture = std::move(fetched);
    }
    return d3dEffect() && setHeldTexture(*d3dEffect(), parameter, *heldTexture);
}

void UiTextureMaterial::dropTexture()
{
    heldTexture.reset();
    if (platform::DeviceEffect* fx = d3dEffect())
        fx->setTexture(fx->parameterByName("tex0"), nullptr);
    paramsDirty = true;
}

bool UiTextureMaterial::beginPass(int pass)
{
    drawnSinceMark_ = true;
    return Effect::beginPass(pass);
}

bool UiTextureMaterial::letGoIfUndrawn()
{
    // Read before the reset: after a draw, the first call returns false and only a second call
    // with no draw between drops the texture.
    const bool undrawn = !drawnSinceMark_;
    drawnSinceMark_ = false;
    // A source's texture is its own to keep or make again.
    if (!undrawn || textureSource || !heldTexture)
        return false;
    dropTexture();
    return true;
}

void UiTextureMaterial::onDeviceLost()
{
    // Dropped before the base handler runs, while the effect is still as it was when the texture
    // was set.
    dropTexture();
    Effect::onDeviceLost();
}

void UiTextureMaterial::onDeviceReleased()
{
    dropTexture();
    Effect::onDeviceReleased();
}

} // namespace vx
