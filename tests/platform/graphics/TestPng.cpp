/*
 * Writes an ArgbImage as a PNG into the test output directory, with stb's writer compiled
 * privately into this source.
 */
#include "ShippedFonts.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <filesystem>

namespace vx::test {

bool writeTestPng(const platform::ArgbImage& image, const std::string& name)
{
    std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
    std::vector<uint8_t> rgba;
    rgba.reserve(image.pixels().size() * 4);
    for (uint32_t p : image.pixels()) {
        // Pixels are 0xAARRGGBB but the writer wants red, green, blue, alpha: 0x80112233 becomes
        // 11 22 33 80.
        rgba.push_back(static_cast<uint8_t>(p >> 16));
        rgba.push_back(static_cast<uint8_t>(p >> 8));
        rgba.push_back(static_cast<uint8_t>(p));
        rgba.push_back(static_cast<uint8_t>(p >> 24));
    }
    const std::string path = std::string(VX_TEST_OUTPUT_DIR) + "/" + name;
    return stbi_write_png(path.c_str(), image.width(), image.height(), 4, rgba.data(), image.width() * 4) != 0;
}

} // namespace vx::test
