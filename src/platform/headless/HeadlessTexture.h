#pragma once

#include "platform/graphics/MemoryTexture.h"

#include <vector>

namespace vx::platform {

// A texture in memory; a render target keeps the colour it was last cleared to.
class HeadlessTexture : public MemoryTexture {
public:
    using MemoryTexture::MemoryTexture;

    // Fills level 0 with one 0xAARRGGBB colour (a clear while it is the render target).
    void fill(uint32_t color);
    // Level 0 as 0xAARRGGBB pixels.
    std::vector<uint32_t> pixels() const;
};

} // namespace vx::platform
