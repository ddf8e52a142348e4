/*
 * Turns an image file in memory into a managed device texture, and reads texture levels back into
 * images. The file is decoded, colour-keyed, stretched to power-of-two sides and copied into the
 * levels, each one halved from the level before. The first failing step ends the work and its
 * result is returned.
 */
#include "graphics/TextureFileLoader.h"

#include "graphics/ImageDecoder.h"
#include "graphics/ImageScaler.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vx {

using platform::GraphicsResult;

GraphicsResult TextureFileLoader::create(platform::GraphicsDevice& device, const uint8_t* data, size_t size,
                                         uint32_t colorKey, int levels,
                                         std::shared_ptr<platform::DeviceTexture>& texture)
{
    texture.reset();
    try {
        platform::DeviceCaps caps;
        GraphicsResult r = device.caps(caps);
        if (r != GraphicsResult::Ok)
            return r;
        const int maxSide = std::min(caps.maxTextureWidth, caps.maxTextureHeight);
        Image image;
        r = ImageDecoder::decode(data, size, maxSide, image);
        if (r != GraphicsResult::Ok)
            return r;
        // A key of 0 turns keying off. Otherwise the whole 32-bit pixel must match, alpha
        // included: 0xFFFF00FF clears only fully opaque magenta, to transparent black. This is
        // done before stretching can alter the pixel values.
        if (colorKey != 0)
            std::replace(image.pixels.begin(), image.pixels.end(), colorKey, 0u);
        // An image of 300 x 200 becomes 512 x 256. Rounding up can pass the device limits even
        // when the decoded image was within them, hence the check that follows.
        const int width = ImageScaler::nextPowerOfTwo(image.width);
        const int height = ImageScaler::nextPowerOfTwo(image.height);
        if (width > caps.maxTextureWidth || height > caps.maxTextureHeight)
            return GraphicsResult::InvalidData;
        std::shared_ptr<platform::DeviceTexture> made;
        r = device.createTexture(width, height, levels, 0, platform::PixelFormat::A8R8G8B8, platform::Pool::Managed, made);
        if (r != GraphicsResult::Ok)
            return r;
        r = fillLevels(*made, ImageScaler::stretch(image, width, height));
        if (r != GraphicsResult::Ok)
            return r;
        // The caller's pointer is set only when all levels are filled; on any failure it stays
        // empty and the unfinished texture is released with its local pointer.
        texture = std::move(made);
        return GraphicsResult::Ok;
    } catch (const std::bad_alloc&) {
        return GraphicsResult::OutOfVideoMemory;
    }
}

// Takes the image by value because it is replaced by its half at each level: 512 x 256, then 256 x
// 128, and so on for as many levels as the texture has.
GraphicsResult TextureFileLoader::fillLevels(platform::DeviceTexture& texture, Image image)
{
    for (int level = 0; level < texture.levelCount(); ++level) {
        if (level > 0)
            image = ImageScaler::halve(image);
        platform::TextureDesc desc;
        GraphicsResult r = texture.levelDesc(level, desc);
        if (r != GraphicsResult::Ok)
            return r;
        // The copy below trusts the image's size, so a level of another size or pixel format has
        // to be refused before it is locked.
        if (desc.width != image.width || desc.height != image.height || desc.format != platform::PixelFormat::A8R8G8B8)
            return GraphicsResult::InvalidCall;
        platform::LockedRect locked;
        r = texture.lockRect(level, locked, 0);
        if (r != GraphicsResult::Ok)
            return r;
        auto* bits = static_cast<uint8_t*>(locked.bits);
        // Rows are copied one at a time because the pitch may be larger than the row: 256 pixels
        // take 1,024 bytes, but the next row starts a full pitch further on.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(bits + static_cast<size_t>(y) * static_cast<size_t>(locked.pitch), &image.at(0, y),
                        static_cast<size_t>(image.width) * 4);
        r = texture.unlockRect(level);
        if (r != GraphicsResult::Ok)
            return r;
    }
    return GraphicsResult::Ok;
}

GraphicsResult TextureFileLoader::readLevel(platform::DeviceTexture& texture, int level, Image& image)
{
    // Emptied first, so a failure before the copy leaves no old pixels behind.
    image = Image();
    platform::TextureDesc desc;
    GraphicsResult r = texture.levelDesc(level, desc);
    if (r != GraphicsResult::Ok)
        return r;
    if (desc.format != platform::PixelFormat::A8R8G8B8)
        return GraphicsResult::InvalidCall;
    platform::LockedRect locked;
    r = texture.lockRect(level, locked, platform::LockFlags::ReadOnly);
    if (r != GraphicsResult::Ok)
        return r;
    image = Image(desc.width, desc.height);
    const auto* bits = static_cast<const uint8_t*>(locked.bits);
    for (int y = 0; y < desc.height; ++y)
        std::memcpy(&image.at(0, y), bits + static_cast<size_t>(y) * static_cast<size_t>(locked.pitch),
                    static_cast<size_t>(desc.width) * 4);
    // A failed unlock is reported even though the image is already filled.
    return texture.unlockRect(level);
}

} // namespace vx
