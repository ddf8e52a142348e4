/*
 * Composes pictures in software: the constructor fills a width by height block of words, drawText
 * walks a layout's glyphs, and blend mixes the colour into each covered pixel. Only drawText
 * clips; blend indexes the pixels directly, so its callers must pass a place inside the image.
 */
#include "platform/graphics/ArgbImage.h"

#include "platform/graphics/RasterFont.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <stdexcept>

namespace vx::platform {

ArgbImage::ArgbImage(int width, int height, uint32_t fill)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("negative image size");
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, fill);
}

void ArgbImage::blend(int x, int y, uint32_t argb, uint8_t coverage)
{
    // The division rounds down: alpha 128 at coverage 128 gives 64, while alpha 1 at coverage 254
    // gives 0 and leaves the pixel untouched.
    const uint32_t a = (argb >> 24) * coverage / 255;
    if (a == 0)
        return;
    uint32_t& dst = pixels_[static_cast<size_t>(y) * width_ + x];
    const uint32_t inverse = 255 - a;
    const auto channel = [&](int shift) {
        const uint32_t s = (argb >> shift) & 0xFF;
        const uint32_t d = (dst >> shift) & 0xFF;
        // The 127 rounds to nearest: 255 over 100 at a = 128 gives 45467 / 255 = 178. The weights
        // sum to 255, so a result never spills into the next channel.
        return ((s * a + d * inverse + 127) / 255) << shift;
    };
    const uint32_t outAlpha = a + ((dst >> 24) * inverse + 127) / 255;
    dst = (outAlpha << 24) | channel(16) | channel(8) | channel(0);
}

void ArgbImage::drawText(const TextLayout& layout, RasterFont& font, uint32_t argb, const Rect& clip)
{
    const int clipLeft = std::max(clip.left, 0);
    const int clipTop = std::max(clip.top, 0);
    const int clipRight = std::min(clip.right, width_);
    const int clipBottom = std::min(clip.bottom, height_);
    if (clipLeft >= clipRight || clipTop >= clipBottom)
        return;
    for (const PlacedGlyph& placed : layout.glyphs()) {
        const Glyph& glyph = font.glyph(placed.character);
        // Wide sums: a layout's places may lie at the far ends of int.
        const int64_t left = int64_t{placed.x} + glyph.left;
        const int64_t top = int64_t{placed.baseline} - glyph.top;
        const int64_t x0 = std::max<int64_t>(left, clipLeft);
        const int64_t x1 = std::min<int64_t>(left + glyph.width, clipRight);
        const int64_t y0 = std::max<int64_t>(top, clipTop);
        const int64_t y1 = std::min<int64_t>(top + glyph.height, clipBottom);
        for (int64_t y = y0; y < y1; ++y) {
            // Rows and columns count from the glyph's uncut corner: with left at -3 and the clip
            // at 0, reading starts at column 3.
            const uint8_t* row = glyph.coverage.data() + static_cast<size_t>(y - top) * glyph.width;
            for (int64_t x = x0; x < x1; ++x) {
                if (const uint8_t coverage = row[x - left])
                    blend(static_cast<int>(x), static_cast<int>(y), argb, coverage);
            }
        }
    }
}

} // namespace vx::platform
