/*
 * Checks that the pixels fill the picture exactly, reorders them with rgbaBytes and hands them to
 * stb_image_write, whose JPEG encoder ignores the fourth byte.
 */
#include "png/JpegFile.h"

#include "png/PngFile.h"

#include <stb_image_write.h>

namespace vx {

bool writeJpeg(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels, int quality)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    const auto bytes = rgbaBytes(pixels);
    return stbi_write_jpg(path.c_str(), width, height, 4, bytes.data(), quality) != 0;
}

} // namespace vx
