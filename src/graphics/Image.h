#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx {

// A decoded picture: width x height pixels as 0xAARRGGBB words, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int width, int height, uint32_t fill = 0)
        : width(width), height(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
    {
    }

    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

} // namespace vx
