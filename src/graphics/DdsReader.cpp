/*
 * Decodes a DDS image held in memory into 32-bit pixels with alpha in the top byte, then red,
 * green and blue. read checks the header, then either picks a DXT block decoder or copies
 * uncompressed 32-bit pixels. Each block decoder fills 16 pixels row by row, and read places them
 * in the image, cutting off what lies outside. The size of the pixel data is checked before the
 * image is allocated, so refused input leaves an empty image.
 */
#include "graphics/DdsReader.h"

#include <cstring>

namespace vx {

namespace {

using platform::GraphicsResult;

// The first three are bits of the pixel format's flags, the last two bits of the header's second
// caps word.
constexpr uint32_t pixelFormatAlpha = 0x1;
constexpr uint32_t pixelFormatFourCc = 0x4;
constexpr uint32_t pixelFormatRgb = 0x40;
constexpr uint32_t caps2Cubemap = 0x200;
constexpr uint32_t caps2Volume = 0x200000;

constexpr uint32_t fourCc(char a, char b, char c, char d)
{
    // The first character lands in the lowest byte, matching how word reads the file. Going
    // through uint8_t keeps a negative char from spreading its sign over the higher bytes.
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
        static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

uint32_t word(const uint8_t* p)
{
    // Assembled byte by byte, so neither the alignment of p nor the byte order of the machine
    // matters.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
        static_cast<uint32_t>(p[3]) << 24;
}

uint16_t half(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// A 5:6:5 colour widened to 8 bits a channel by repeating its top bits.
void expand565(uint16_t c, uint32_t rgb[3])
{
    const uint32_t r = (c >> 11) & 0x1f, g = (c >> 5) & 0x3f, b = c & 0x1f;
    // Repeating the top bits makes full intensity reach 255: 31 gives 248 | 7 = 255, and 16 gives
    // 128 | 4 = 132.
    rgb[0] = r << 3 | r >> 2;
    rgb[1] = g << 2 | g >> 4;
    rgb[2] = b << 3 | b >> 2;
}

// The colour half of a block. With fourColours false (DXT1 with c0 <= c1) the fourth colour is
// transparent black.
void decodeColours(const uint8_t* block, bool fourColours, uint32_t* out)
{
    const uint16_t c0 = half(block), c1 = half(block + 2);
    uint32_t a[3], b[3];
    expand565(c0, a);
    expand565(c1, b);
    uint32_t palette[4];
    palette[0] = argb(255, a[0], a[1], a[2]);
    palette[1] = argb(255, b[0], b[1], b[2]);
    if (fourColours) {
        // The two extra colours lie a third and two thirds of the way from the first to the
        // second: channel values 255 and 0 give 170 and 85.
        palette[2] = argb(255, (2 * a[0] + b[0]) / 3, (2 * a[1] + b[1]) / 3, (2 * a[2] + b[2]) / 3);
        palette[3] = argb(255, (a[0] + 2 * b[0]) / 3, (a[1] + 2 * b[1]) / 3, (a[2] + 2 * b[2]) / 3);
    } else {
        palette[2] = argb(255, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
        palette[3] = 0;
    }
    // Two bits per pixel, lowest bits first: pixel 5, the second in the second row, uses bits 10
    // and 11.
    const uint32_t indices = word(block + 4);
    for (int i = 0; i < 16; ++i)
        out[i] = palette[(indices >> (2 * i)) & 3];
}

void withAlpha(uint32_t& pixel, uint32_t alpha) { pixel = (pixel & 0x00ffffff) | alpha << 24; }

} // namespace

bool DdsReader::isDds(const uint8_t* data, size_t size)
{
    return size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

void DdsReader::decodeDxt1(const uint8_t* block, uint32_t* out)
{
    // The order of the two stored colours selects the palette: a larger first value means four
    // opaque colours, otherwise three and a transparent one.
    decodeColours(block, half(block) > half(block + 2), out);
}

void DdsReader::decodeDxt3(const uint8_t* block, uint32_t* out)
{
    // Colours come first because they write alpha 255, which the loop then replaces. The order of
    // the two colours has no meaning in this format, so four are used regardless.
    decodeColours(block + 8, true, out);
    for (int i = 0; i < 16; ++i) {
        // Each byte holds two pixels, the low half first. Doubling the digit widens it to 8 bits,
        // so 0xA becomes 0xAA and 0xF becomes 255.
        const uint32_t alpha = (block[i / 2] >> (4 * (i % 2))) & 0xf;
        withAlpha(out[i], alpha << 4 | alpha);
    }
}

void DdsReader::decodeDxt5(const uint8_t* block, uint32_t* out)
{
    decodeColours(block + 8, true, out);
    const uint32_t a0 = block[0], a1 = block[1];
    uint32_t alphas[8] = {a0, a1};
    // With 255 and 0, six steps are interpolated between them, from 218 down to 36. With 0 and 255
    // there are four, from 51 to 204, and the last two entries hold exact 0 and 255.
    if (a0 > a1) {
        for (uint32_t i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (uint32_t i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // Sixteen 3-bit indices fill 48 bits, more than a 32-bit integer holds; pixel 15 uses bits 45
    // to 47.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        withAlpha(out[i], alphas[(bits >> (3 * i)) & 7]);
}

GraphicsResult DdsReader::read(const uint8_t* data, size_t size, int maxSide, Image& image)
{
    image = Image();
    // The length is tested first, so no header field is read from data too short to hold it.
    if (size < headerSize || !isDds(data, size) || word(data + 4) != 124)
        return GraphicsResult::InvalidData;
    const uint32_t height = word(data + 12);
    const uint32_t width = word(data + 16);
    const uint8_t* pf = data + 76;
    const uint32_t pfFlags = word(pf + 4);
    const uint32_t caps2 = word(data + 112);
    // The sides are compared unsigned, before the casts to int below, where a huge value could
    // turn negative. Cube maps and volume textures are refused.
    if (width == 0 || height == 0 || maxSide <= 0 || width > static_cast<uint32_t>(maxSide) ||
        height > static_cast<uint32_t>(maxSide) || (caps2 & (caps2Cubemap | caps2Volume)))
        return GraphicsResult::InvalidData;
    const uint8_t* pixels = data + headerSize;
    const size_t available = size - headerSize;
    const int w = static_cast<int>(width), h = static_cast<int>(height);

    if (pfFlags & pixelFormatFourCc) {
        const uint32_t code = word(pf + 8);
        void (*decode)(const uint8_t*, uint32_t*) = nullptr;
        size_t blockBytes = 16;
        if (code == fourCc('D', 'X', 'T', '1')) {
            decode = decodeDxt1;
            blockBytes = 8;
        } else if (code == fourCc('D', 'X', 'T', '3')) {
            decode = decodeDxt3;
        } else if (code == fourCc('D', 'X', 'T', '5')) {
            decode = decodeDxt5;
        } else {
            return GraphicsResult::InvalidData;
        }
        // Partial blocks are stored whole, so the counts round up: 5 by 4 pixels in DXT1 need 2
        // blocks, 16 bytes. Bytes beyond the first image, such as smaller mip levels, are ignored.
        const size_t across = (width + 3) / 4, down = (height + 3) / 4;
        if (across * down * blockBytes > available)
            return GraphicsResult::InvalidData;
        image = Image(w, h);
        uint32_t block[16];
        for (size_t by = 0; by < down; ++by) {
            for (size_t bx = 0; bx < across; ++bx) {
                decode(pixels + (by * across + bx) * blockBytes, block);
                // Blocks at the right and bottom edges reach past a side that is no multiple of 4.
                for (int y = 0; y < 4 && static_cast<int>(by) * 4 + y < h; ++y)
                    for (int x = 0; x < 4 && static_cast<int>(bx) * 4 + x < w; ++x)
                        image.at(static_cast<int>(bx) * 4 + x, static_cast<int>(by) * 4 + y) = block[y * 4 + x];
            }
        }
        return GraphicsResult::Ok;
    }

    // Only this channel order is accepted, because a word read from the file then already has the
    // layout of an image pixel.
    const bool rgb32 = (pfFlags & pixelFormatRgb) && word(pf + 12) == 32 && word(pf + 16) == 0x00ff0000 &&
        word(pf + 20) == 0x0000ff00 && word(pf + 24) == 0x000000ff;
    if (!rgb32)
        return GraphicsResult::InvalidData;
    const uint32_t alphaMask = word(pf + 28);
    const bool hasAlpha = (pfFlags & pixelFormatAlpha) && alphaMask == 0xff000000;
    // Without usable alpha, a mask of zero or of the top byte is still accepted and the image
    // becomes opaque; any other mask is refused.
    if (!hasAlpha && alphaMask != 0 && alphaMask != 0xff000000)
        return GraphicsResult::InvalidData;
    // Widening to size_t first keeps the product from being computed in 32 bits. Rows are taken to
    // follow each other without padding.
    if (static_cast<size_t>(width) * height * 4 > available)
        return GraphicsResult::InvalidData;
    image = Image(w, h);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t p = word(pixels + 4 * i);
        // Without alpha the top byte carries no meaning and is set to opaque: 0x00112233 becomes
        // 0xff112233.
        image.pixels[i] = hasAlpha ? p : (p | 0xff000000);
    }
    return GraphicsResult::Ok;
}

} // namespace vx
