#pragma once

#include "graphics/Image.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstddef>
#include <cstdint>

namespace vx {

// Reads the top level of a DDS file: 32-bit A8R8G8B8 and X8R8G8B8, and the block-compressed DXT1,
// DXT3 and DXT5, decoded here. Everything else (other pixel formats, cube and volume textures,
// sides of 0 or above maxSide, pixel data running past the end) is InvalidData.
class DdsReader {
public:
    static constexpr size_t headerSize = 128;  // magic and header

    // Whether the bytes start with the DDS magic.
    static bool isDds(const uint8_t* data, size_t size);
    static platform::GraphicsResult read(const uint8_t* data, size_t size, int maxSide, Image& image);

    // One 4 x 4 block of each compressed kind into 16 pixels, rows from the top.
    static void decodeDxt1(const uint8_t* block, uint32_t* out);
    static void decodeDxt3(const uint8_t* block, uint32_t* out);
    static void decodeDxt5(const uint8_t* block, uint32_t* out);
};

} // namespace vx
