#pragma once

#include "platform/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx::platform {

class RasterFont;
class TextLayout;

// A picture in memory, one 32-bit A8R8G8B8 word per pixel (0xAARRGGBB), rows top to bottom: what
// programs without a GPU compose and show.
class ArgbImage {
public:
    ArgbImage() = default;
    ArgbImage(int width, int height, uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void setPixel(int x, int y, uint32_t argb) { pixels_[static_cast<size_t>(y) * width_ + x] = argb; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    std::vector<uint32_t>& pixels() { return pixels_; }

    // Blends the colour over one pixel with the given coverage (0..255) times the colour's alpha.
    void blend(int x, int y, uint32_t argb, uint8_t coverage);

    // Draws a laid-out text in a colour, each glyph blended by its coverage, inside the clip
    // (itself cut to the image). The font must be the one the layout was made with.
    void drawText(const TextLayout& layout, RasterFont& font, uint32_t argb, const Rect& clip);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

} // namespace vx::platform
