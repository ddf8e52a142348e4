#pragma once

#include "graphics/Texture.h"

#include <memory>

namespace vx {

// A source of one texture made at run time (a window that renders into a texture of its own),
// which a material draws in place of a texture from the library.
class TextureCreator {
public:
    virtual ~TextureCreator() = default;
    // Fills out with the creator's texture, making it first when it is missing; false, leaving out
    // alone, when the texture cannot be made.
    virtual bool getTexture(std::shared_ptr<Texture>& out) = 0;
};

} // namespace vx
