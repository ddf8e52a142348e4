#pragma once

namespace vx {

// An object that holds textures by name (materials, texture parameters), registered with the
// texture tracker under each name it holds.
class TextureResource {
public:
    virtual ~TextureResource() = default;
    // Takes its textures from the texture library again.
    virtual void refreshTextures() = 0;
};

} // namespace vx
