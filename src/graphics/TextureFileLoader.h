#pragma once

#include "graphics/Image.h"
#include "platform/graphics/GraphicsDevice.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vx {

// Makes a managed A8R8G8B8 texture from the bytes of a texture file: decoded (ImageDecoder), each
// side stretched to the next power of two, the levels asked for (the whole mip chain, or the top
// alone) made by 2 x 2 box filtering and written level by level. Managed textures survive a device
// reset, so nothing has to rebuild them.
class TextureFileLoader {
public:
    // colorKey: pixels equal to it (0xAARRGGBB) become 0x00000000 before any scaling; 0 keys
    // nothing. levels: as the device takes it, 0 for the whole chain. Results: InvalidData for an undecodable file or a side the device cannot take,
    // OutOfVideoMemory when memory runs out, else what the device answers.
    static platform::GraphicsResult create(platform::GraphicsDevice& device, const uint8_t* data, size_t size,
                                           uint32_t colorKey, int levels,
                                           std::shared_ptr<platform::DeviceTexture>& texture);
    // Writes an image and the chain below it into every level of the texture, whose top level
    // has the image's size.
    static platform::GraphicsResult fillLevels(platform::DeviceTexture& texture, Image image);
    // The pixels of one A8R8G8B8 level (managed textures keep them readable).
    static platform::GraphicsResult readLevel(platform::DeviceTexture& texture, int level, Image& image);
};

} // namespace vx
