#pragma once

#include "graphics/Image.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstddef>
#include <cstdint>

namespace vx {

// The picture in the bytes of a texture file: DDS (by its magic, our own reader), else PNG, JPEG,
// TGA or BMP. InvalidData for what cannot be read and for a side above maxSide, which is refused
// before any pixel is decoded; OutOfVideoMemory when the pixels do not fit in memory.
class ImageDecoder {
public:
    static platform::GraphicsResult decode(const uint8_t* data, size_t size, int maxSide, Image& image);
};

} // namespace vx
