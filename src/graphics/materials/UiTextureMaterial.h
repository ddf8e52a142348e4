#pragma once

#include "graphics/Texture.h"
#include "graphics/materials/Effect.h"

#include <memory>
#include <string>

namespace vx {

class TextureCreator;

// The windows' texture materials: they keep their texture once they have it, from their texture
// source when they were given one, else from the texture library by name, and let go of it when
// the device is lost.
class UiTextureMaterial : public Effect {
public:
    UiTextureMaterial(std::string texture, TextureCreator* source) : texture(std::move(texture)), textureSource(source) {}

    // Drops the held texture, also from the effect (a render target of the default pool held
    // there would stop the device reset), and marks the parameters to be set again, which fetches
    // the texture anew.
    void onDeviceLost() override;
    // The held texture belongs to the device too.
    void onDeviceReleased() override;
    // Lets go of the held texture (its source made a new one); the next draw fetches it again.
    void dropTexture();
    // Counts a draw: a picture drawn since the last mark is in use.
    bool beginPass(int pass) override;
    // Lets go of a library picture not drawn since the last call (its window closed or left the
    // screen), so that the library can let it go too; true when it did. Starts the next count.
    bool letGoIfUndrawn();

    std::string texture;
    std::shared_ptr<Texture> heldTexture;
    // Not owned; null unless given at construction.
    TextureCreator* const textureSource;

protected:
    // The held texture into the parameter, fetched first when none is held; false when neither
    // the source nor the library supplies one (nothing is held then) or the effect refuses it.
    bool setTexture(platform::EffectHandle parameter);

private:
    bool drawnSinceMark_ = false;
};

} // namespace vx
