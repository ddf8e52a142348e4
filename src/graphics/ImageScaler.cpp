/*
 * Resamples images one 8-bit channel at a time, so alpha is treated just like the colours. stretch
 * blends four source pixels by distance, halve averages whole blocks, and both return a new image
 * and leave the source as it was.
 */
#include "graphics/ImageScaler.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

uint32_t channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xff; }

} // namespace

int ImageScaler::nextPowerOfTwo(int side)
{
    int p = 1;
    // The second test stops the shift before it overflows an int. Side 5 gives 8, 64 stays 64, and
    // zero or less gives 1.
    while (p < side && p < (1 << 30))
        p <<= 1;
    return p;
}

Image ImageScaler::stretch(const Image& image, int width, int height)
{
    if (width == image.width && height == image.height)
        return image;
    Image out(width, height);
    const float sx = static_cast<float>(image.width) / static_cast<float>(width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // Pixel centres map onto pixel centres of the source.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(image.height - 1));
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, image.height - 1);
        const float wy = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            // Growing 2 pixels to 4 makes sx 0.5, so x = 0 to 3 map to -0.25, 0.25, 0.75 and 1.25;
            // the clamp turns the outer two into 0 and 1, which repeats the edge pixels.
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(image.width - 1));
            const int x0 = static_cast<int>(fx);
            // The last column is paired with itself, so the read stays inside the row.
            const int x1 = std::min(x0 + 1, image.width - 1);
            const float wx = fx - static_cast<float>(x0);
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const float top = static_cast<float>(channel(image.at(x0, y0), shift)) * (1 - wx) +
                    static_cast<float>(channel(image.at(x1, y0), shift)) * wx;
                const float bottom = static_cast<float>(channel(image.at(x0, y1), shift)) * (1 - wx) +
                    static_cast<float>(channel(image.at(x1, y1), shift)) * wx;
                const auto value = static_cast<uint32_t>(std::lround(top * (1 - wy) + bottom * wy));
                // The limit keeps a channel from spilling into the bits of the next one.
                pixel |= std::min(value, 255u) << shift;
            }
            out.at(x, y) = pixel;
        }
    }
    return out;
}

Image ImageScaler::halve(const Image& image)
{
    // An odd side loses its last column or row: width 5 gives 2, made from columns 0 to 3.
    const int width = std::max(1, image.width / 2);
    const int height = std::max(1, image.height / 2);
    Image out(width, height);
    const int stepX = image.width > 1 ? 2 : 1;
    const int stepY = image.height > 1 ? 2 : 1;
    const uint32_t count = static_cast<uint32_t>(stepX * stepY);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (int dy = 0; dy < stepY; ++dy)
                    for (int dx = 0; dx < stepX; ++dx)
                        sum += channel(image.at(x * stepX + dx, y * stepY + dy), shift);
                // Adding half the count rounds to nearest: 1, 2, 2, 2 sum to 7, and (7 + 2) / 4 is
                // 2 where 7 / 4 would be 1.
                pixel |= ((sum + count / 2) / count) << shift;
            }
            out.at(x, y) = pixel;
        }
    }
    return out;
}

} // namespace vx
