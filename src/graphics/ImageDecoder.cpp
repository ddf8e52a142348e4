/*
 * Turns the bytes of a picture file into 0xAARRGGBB pixels, picking the reader by content. DDS
 * data goes to DdsReader; for the rest stb_image first reports the sides, and the pixels are
 * decoded and repacked only when these pass the limit.
 */
#include "graphics/ImageDecoder.h"

#include "graphics/DdsReader.h"
#include "graphics/StbImageOptions.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace vx {

using platform::GraphicsResult;

GraphicsResult ImageDecoder::decode(const uint8_t* data, size_t size, int maxSide, Image& image)
{
    image = Image();
    try {
        if (DdsReader::isDds(data, size))
            return DdsReader::read(data, size, maxSide, image);
        // stb_image takes the length as an int, so a larger size could not be passed on.
        if (size == 0 || size > static_cast<size_t>(INT_MAX))
            return GraphicsResult::InvalidData;
        const int length = static_cast<int>(size);
        int width = 0, height = 0, channels = 0;
        if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 || height <= 0 ||
            width > maxSide || height > maxSide)
            return GraphicsResult::InvalidData;
        // Four channels are asked for whatever the file holds, so the loop below can step by 4
        // bytes. The pointer frees them even if allocating the image throws.
        std::unique_ptr<stbi_uc, void (*)(void*)> rgba(stbi_load_from_memory(data, length, &width, &height, &channels, 4),
                                                      stbi_image_free);
        if (!rgba) {
            const char* reason = stbi_failure_reason();
            return reason && std::strcmp(reason, "outofmem") == 0 ? GraphicsResult::OutOfVideoMemory
                                                                   : GraphicsResult::InvalidData;
        }
        if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
            return GraphicsResult::InvalidData;
        image = Image(width, height);
        const stbi_uc* p = rgba.get();
        for (uint32_t& pixel : image.pixels) {
            // stb_image gives red, green, blue, alpha: bytes 10 20 30 FF become 0xFF102030.
            pixel = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                static_cast<uint32_t>(p[1]) << 8 | p[2];
            p += 4;
        }
        return GraphicsResult::Ok;
    } catch (const std::bad_alloc&) {
        image = Image();
        return GraphicsResult::OutOfVideoMemory;
    }
}

} // namespace vx
