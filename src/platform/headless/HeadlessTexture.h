#pragma once

#include "platform/graphics/DeviceTexture.h"

#include <vector>

namespace vx::platform {

// A texture in memory; a render target keeps the colour it was last cleared to.
class HeadlessTexture : public DeviceTexture {
public:
    HeadlessTexture(int width, int height, int levels, uint32_t usage, PixelFormat format, Pool pool);

    int levelCount() const override { return static_cast<int>(levels_.size()); }
    GraphicsResult levelDesc(int level, TextureDesc& desc) const override;
    GraphicsResult lockRect(int level, LockedRect& locked, uint32_t flags) override;
    GraphicsResult unlockRect(int level) override;

    // Fills level 0 with one 0xAARRGGBB colour (a clear while it is the render target).
    void fill(uint32_t color);
    // Level 0 as 0xAARRGGBB pixels.
    std::vector<uint32_t> pixels() const;
    Pool pool() const { return desc_.pool; }

private:
    TextureDesc desc_;
    std::vector<std::vector<uint8_t>> levels_;
    int lockedLevel_ = -1;
};

} // namespace vx::platform
