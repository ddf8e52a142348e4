/*
 * Converts device pixels to the byte order stb_image_write expects and writes them as a PNG with
 * alpha. The JPEG writer uses the same conversion.
 */
#include "png/PngFile.h"

#include <stb_image_write.h>

namespace vx {

std::vector<uint8_t> rgbaBytes(const std::vector<uint32_t>& pixels)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    for (uint32_t p : pixels) {
        // Shifts make the order independent of the machine's own: 0x80FF4020 becomes FF 40 20 80.
        bytes.push_back(static_cast<uint8_t>(p >> 16));
        bytes.push_back(static_cast<uint8_t>(p >> 8));
        bytes.push_back(static_cast<uint8_t>(p));
        bytes.push_back(static_cast<uint8_t>(p >> 24));
    }
    return bytes;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels)
{
    // The product is taken in size_t, since two large int sizes could overflow when multiplied as
    // int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    const auto bytes = rgbaBytes(pixels);
    return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}

} // namespace vx
