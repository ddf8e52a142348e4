#pragma once

#include "platform/graphics/DigestIdentity.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>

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

    // Names the texture in frame digests (as a render target, or one drawn into by the digest's
    // own calls).
    uint64_t identity() const { return identity_.value(); }

private:
    DigestIdentity identity_;
};

} // namespace vx::platform
