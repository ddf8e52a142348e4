/*
 * Builds the launcher's window picture in two stages: the constructor fixes an opaque background
 * once, and compose() copies it and draws the current status on the copy. Earlier status text
 * therefore never shows through. Without a font the background is shown alone.
 */
#include "SplashPicture.h"

#include "graphics/ImageDecoder.h"
#include "ArchiveBytes.h"

#include "brask/StringUtils.h"
#include "brask/io/ArchiveManager.h"
#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/RasterFont.h"
#include "platform/graphics/TextFlags.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>

namespace vx::launcher {

using platform::ArgbImage;
using platform::Rect;

SplashPicture::SplashPicture(ArgbImage picture, std::shared_ptr<platform::RasterFont> font)
    : background_(width, height, 0xff000000u), font_(std::move(font))
{
    // Only the overlap is copied: a smaller picture leaves black to its right and below, a larger
    // one is cropped.
    const int w = std::min(width, picture.width());
    const int h = std::min(height, picture.height());
    for (int y = 0; y < h; ++y) {
        // Forces alpha to 255 and keeps the colour, so 0x80102030 becomes 0xff102030 and is not
        // blended with the black.
        for (int x = 0; x < w; ++x)
            background_.setPixel(x, y, picture.pixel(x, y) | 0xff000000u);
    }
}

ArgbImage SplashPicture::compose(const std::string& status) const
{
    ArgbImage image = background_;
    if (status.empty() || !font_)
        return image;
    std::string text = status;
    cutUtf8(text, maxStatusBytes);
    const Rect area{statusX, statusY, width, height};
    const auto layout = platform::TextLayout::make(*font_, text, area, platform::TextFlags::Left);
    // The text stands on an opaque black box of its own size.
    const Rect box = layout.bounds();
    // Clipped to the picture, since the layout's bounds may reach past its edges.
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y) {
        for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x)
            image.setPixel(x, y, 0xff000000u);
    }
    image.drawText(layout, *font_, statusColour, area);
    return image;
}

std::shared_ptr<platform::RasterFont> SplashPicture::statusFont()
{
    auto& fonts = platform::FontLibrary::instance();
    // Set before the font is requested, so the loader is in place if the library needs the
    // fallback file.
    fonts.setFallbackLoader([] {
        const std::string bytes = archiveBytes(ArchiveManager::Fonts, platform::FontLibrary::fallbackFile);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    });
    return fonts.font({platform::FontLibrary::fallbackFamily, statusPixelHeight});
}

ArgbImage SplashPicture::decode(const std::string& bytes)
{
    Image decoded;
    // Bytes that cannot be decoded give a default image and no error, so the launcher still starts
    // without its splash or icon.
    if (ImageDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 4096, decoded) !=
        platform::GraphicsResult::Ok)
        return {};
    ArgbImage image(decoded.width, decoded.height);
    // Takes over the decoder's buffer whole, with no conversion of the pixels.
    image.pixels() = std::move(decoded.pixels);
    return image;
}

} // namespace vx::launcher
