#pragma once

#include "platform/graphics/GraphicsTypes.h"

namespace vx::platform {

// A texture of the device with its mip levels; a render-target texture can also be drawn into.
// Rows run from the top of the image down, as the engine's texture coordinates expect.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;

    virtual int levelCount() const = 0;
    virtual GraphicsResult levelDesc(int level, TextureDesc& desc) const = 0;
    virtual GraphicsResult lockRect(int level, LockedRect& locked, uint32_t flags) = 0;
    virtual GraphicsResult unlockRect(int level) = 0;
};

} // namespace vx::platform
