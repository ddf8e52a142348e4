#pragma once

#include "graphics/materials/Effect.h"

#include <string>

namespace vx {

// The world's materials that draw one texture: "tex0" from the texture library by name, asked
// anew at every setParameters (they hold no texture).
class TextureMaterial : public Effect {
public:
    explicit TextureMaterial(std::string texture) : texture(std::move(texture)) {}

    // False when the effect lacks "tex0", the library cannot supply the texture or the effect
    // refuses it.
    bool setParameters() override;

    std::string texture;
};

} // namespace vx
