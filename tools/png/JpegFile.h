#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// Writes a JPEG file of pixels as the device reads them back (0xAARRGGBB words, rows from the
// top; alpha is dropped); quality 1 to 100. False when it cannot be written, with errno from the
// system when the file could not be opened.
bool writeJpeg(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels, int quality);

} // namespace vx
