#pragma once

#include "platform/graphics/DeviceTexture.h"

#include <memory>
#include <optional>

namespace vx {

// The owning handle of one device texture.
class Texture {
public:
    explicit Texture(std::shared_ptr<platform::DeviceTexture> texture) : texture_(std::move(texture)) {}
    virtual ~Texture() = default;

    const std::shared_ptr<platform::DeviceTexture>& texture() const { return texture_; }
    // Width of the top level in pixels, read once (0 without a texture).
    int width();
    int height();

private:
    const platform::TextureDesc* levelDescription();

    std::shared_ptr<platform::DeviceTexture> texture_;
    std::optional<platform::TextureDesc> levelDescription_;
};

} // namespace vx
