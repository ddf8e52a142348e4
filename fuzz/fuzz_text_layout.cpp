// Text from outside (chat, player and game names) laid out and drawn: the layout must keep its
// lines inside the width, its byte ranges inside the text, and drawing must stay in the image.
#include "platform/graphics/ArgbImage.h"
#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/TextFlags.h"
#include "platform/graphics/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace vx::platform;

namespace {

std::shared_ptr<RasterFont> fuzzFont()
{
    static FontLibrary library;
    library.setFallbackLoader([] {
        std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/fonts/" + FontLibrary::fallbackFile, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    static auto font = library.font({"Arial", 12, false, true});
    if (!font)
        std::abort();
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto font = fuzzFont();
    // Two bytes: the rectangle's width and the flags; the rest is the text.
    if (size < 2)
        return 0;
    const int width = data[0] * 2;
    const uint32_t flags = (data[1] & 0x17) | ((data[1] & 0x80) ? TextFlags::CalcRect : 0);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const Rect rect{-3, -5, -3 + width, 40};
    const TextLayout layout = TextLayout::make(*font, text, rect, flags);

    size_t byte = 0;
    size_t glyphs = 0;
    for (const TextLine& line : layout.lines()) {
        if (line.byteBegin < byte || line.byteEnd < line.byteBegin || line.byteEnd > text.size())
            std::abort();
        if (line.firstGlyph != glyphs)
            std::abort();
        // A line is wider than the rectangle only when it holds one character.
        if ((flags & TextFlags::WordBreak) && line.box.width() > width && line.glyphCount > 1)
            std::abort();
        byte = line.byteEnd;
        glyphs += line.glyphCount;
    }
    if (glyphs != layout.glyphs().size())
        std::abort();
    ArgbImage image(64, 32);
    image.drawText(layout, *font, 0xFFFFFFFF, Rect{-10, -10, 100, 100});
    return 0;
}
