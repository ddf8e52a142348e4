#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// Pixels as the device reads them back (0xAARRGGBB words, rows from the top) to the image
// writer's R, G, B, A bytes.
std::vector<uint8_t> rgbaBytes(const std::vector<uint32_t>& pixels);
// Writes a PNG file of such pixels; false when it cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

} // namespace vx
