/*
 * Decodes images held in memory and compares the pixels, checks that unreadable input is refused,
 * and tries the scaler on images built directly. The byte strings come from the ImageFiles.h
 * helpers or are put together by hand, go through decode() and end in an Image. Hand-built DXT
 * blocks make the expected colours exact, while near() leaves room for the lossy format.
 */
#include "graphics/DdsReader.h"
#include "graphics/ImageDecoder.h"
#include "graphics/ImageScaler.h"
#include "support/ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vx {
namespace {

using platform::GraphicsResult;
using test::ImageFormat;

// Red, green / blue, half-transparent white: rows from the top.
const std::vector<uint32_t> twoByTwo = {0xffff0000, 0xff00ff00, 0xff0000ff, 0x80ffffff};

// The size is passed along with the pointer, so zero bytes inside an image do not end it. Cases
// that test the side limit pass their own maxSide.
GraphicsResult decode(const std::string& bytes, Image& image, int maxSide = 4096)
{
    return ImageDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), maxSide, image);
}

// Compares channel by channel, because the difference of two whole pixels would mix the channels.
// With tolerance 6, 0xfffa0000 passes for 0xffff0000 since red is off by 5; tolerance 0 asks for
// equality.
bool near(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((actual >> shift) & 0xff) - static_cast<int>((expected >> shift) & 0xff)) >
            tolerance)
            return false;
    return true;
}

struct FormatCase {
    const char* name;
    std::string bytes;
    int tolerance;        // JPEG is lossy
    bool keepsAlpha;      // JPEG and X8R8G8B8 read opaque
};

TEST(ImageDecoderTest, DecodesEveryTextureFormatTopRowFirst)
{
    // The four pixels all differ, so a wrong row or column order shows. The JPEG case uses one
    // solid colour instead, as lossy compression could smear neighbouring colours beyond the
    // tolerance.
    const FormatCase cases[] = {
        {"png", test::encodeImage(ImageFormat::Png, 2, 2, twoByTwo), 0, true},
        {"tga", test::encodeImage(ImageFormat::Tga, 2, 2, twoByTwo), 0, true},
        {"bmp", test::encodeImage(ImageFormat::Bmp, 2, 2, twoByTwo), 0, true},
        {"jpg", test::encodeImage(ImageFormat::Jpg, 2, 2, {0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000}), 6, false},
        {"dds A8R8G8B8", test::ddsFile(2, 2, twoByTwo, true), 0, true},
        {"dds X8R8G8B8", test::ddsFile(2, 2, twoByTwo, false), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_EQ(decode(c.bytes, image), GraphicsResult::Ok);
        ASSERT_EQ(image.width, 2);
        ASSERT_EQ(image.height, 2);
        const bool solid = std::string(c.name) == "jpg";
        for (size_t i = 0; i < 4; ++i) {
            uint32_t expected = solid ? 0xffff0000 : twoByTwo[i];
            // Formats read as opaque lose the alpha: 0x80ffffff is expected back as 0xffffffff.
            if (!c.keepsAlpha)
                expected |= 0xff000000;
            EXPECT_TRUE(near(image.pixels[i], expected, c.tolerance))
                << "pixel " << i << ": " << std::hex << image.pixels[i] << " for " << expected;
        }
    }
}

// A block's two colours (5:6:5) and its 2-bit indices, texel (x, y) at bits 2 * (4y + x).
std::string colourBlock(uint16_t c0, uint16_t c1, uint32_t indices)
{
    // Values are stored low byte first, so 0xf800 becomes the bytes 00 f8.
    std::string b(8, '\0');
    b[0] = static_cast<char>(c0 & 0xff);
    b[1] = static_cast<char>(c0 >> 8);
    b[2] = static_cast<char>(c1 & 0xff);
    b[3] = static_cast<char>(c1 >> 8);
    for (int i = 0; i < 4; ++i)
        b[4 + static_cast<size_t>(i)] = static_cast<char>((indices >> (8 * i)) & 0xff);
    return b;
}

// Indices 0, 1, 2, 3 along every row.
constexpr uint32_t eachIndexPerRow = 0xe4e4e4e4;
// As numbers red565 is the larger, so the order in which the two are passed picks the block's
// colour mode.
constexpr uint16_t red565 = 0xf800, blue565 = 0x001f;

TEST(ImageDecoderTest, DecodesTheCompressedBlocksToTheirReferenceColours)
{
    Image image;
    // Four colours (c0 > c1): red, blue, two thirds and one third of the way.
    ASSERT_EQ(decode(test::ddsCompressed("DXT1", 4, 4, colourBlock(red565, blue565, eachIndexPerRow)), image),
              GraphicsResult::Ok);
    // Each row's index byte 0xe4 is 11 10 01 00 in binary, read from the low end as 0, 1, 2, 3.
    // Two thirds of 255 is 170 (0xaa) and one third is 85 (0x55).
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(image.at(0, y), 0xffff0000u);
        EXPECT_EQ(image.at(1, y), 0xff0000ffu);
        EXPECT_EQ(image.at(2, y), 0xffaa0055u);
        EXPECT_EQ(image.at(3, y), 0xff5500aau);
    }
    // Three colours and transparent black (c0 <= c1).
    ASSERT_EQ(decode(test::ddsCompressed("DXT1", 4, 4, colourBlock(blue565, red565, eachIndexPerRow)), image),
              GraphicsResult::Ok);
    EXPECT_EQ(image.at(0, 0), 0xff0000ffu);
    EXPECT_EQ(image.at(1, 0), 0xffff0000u);
    // Halfway between blue and red: 255 / 2 is cut to 127 (0x7f).
    EXPECT_EQ(image.at(2, 0), 0xff7f007fu);
    EXPECT_EQ(image.at(3, 0), 0x00000000u);

    // DXT3: explicit 4-bit alpha, texel i at bits 4i; 0x0 and 0xf alternate.
    std::string dxt3(8, '\0');
    // The low half of a byte belongs to the earlier texel, so texel 0 gets alpha 0 and texel 1
    // gets 15, which widens to 255.
    for (auto& byte : dxt3)
        byte = static_cast<char>(0xf0);
    dxt3 += colourBlock(red565, blue565, 0);
    ASSERT_EQ(decode(test::ddsCompressed("DXT3", 4, 4, dxt3), image), GraphicsResult::Ok);
    EXPECT_EQ(image.at(0, 0), 0x00ff0000u);
    EXPECT_EQ(image.at(1, 0), 0xffff0000u);

    // DXT5: alpha 255 and 0 with eight steps; index 0, 1, 2, 7 along the first row.
    std::string dxt5 = {static_cast<char>(255), 0};
    // Three bits per texel from the low end: 0 + 8 + 128 + 3584 = 0xe88, stored as the bytes 88 0e
    // and four zeros.
    const uint64_t alphaIndices = 0 | 1 << 3 | 2 << 6 | 7 << 9;
    for (int i = 0; i < 6; ++i)
        dxt5 += static_cast<char>((alphaIndices >> (8 * i)) & 0xff);
    dxt5 += colourBlock(red565, blue565, 0);
    ASSERT_EQ(decode(test::ddsCompressed("DXT5", 4, 4, dxt5), image), GraphicsResult::Ok);
    EXPECT_EQ(image.at(0, 0) >> 24, 255u);
    EXPECT_EQ(image.at(1, 0) >> 24, 0u);
    EXPECT_EQ(image.at(2, 0) >> 24, 218u);  // (6 * 255 + 0) / 7
    EXPECT_EQ(image.at(3, 0) >> 24, 36u);   // (1 * 255 + 6 * 0) / 7

    // A side that is no multiple of 4 takes the block's top-left texels.
    ASSERT_EQ(decode(test::ddsCompressed("DXT1", 3, 2, colourBlock(red565, blue565, eachIndexPerRow)), image),
              GraphicsResult::Ok);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // Index rows stay four texels apart although the image is three wide. Packed to width 3, this
    // pixel would be texel 5 with index 1, which is blue.
    EXPECT_EQ(image.at(2, 1), 0xffaa0055u);
}

TEST(ImageDecoderTest, RefusesWhatItCannotReadAsInvalidData)
{
    const std::string good = test::ddsFile(2, 2, twoByTwo);
    // Overwrites four bytes, low byte first, in a copy, so a patched case differs from the
    // readable file in one field.
    auto patched = [&](size_t offset, uint32_t value) {
        std::string s = good;
        for (int i = 0; i < 4; ++i)
            s[offset + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
        return s;
    };
    // A 4 by 4 DXT5 block takes 16 bytes, so 15 are one too few, while the ATI2 case has its full
    // 16 and is refused for its code. The huge side 0x40000000 equals the 1 << 30 passed with it,
    // so it does not exceed the side limit and must be refused on other grounds.
    const struct {
        const char* name;
        std::string bytes;
        int maxSide;
    } cases[] = {
        {"cut pixel data", good.substr(0, good.size() - 1), 4096},
        {"header only", good.substr(0, DdsReader::headerSize), 4096},
        {"cut header", good.substr(0, 100), 4096},
        {"cut compressed block", test::ddsCompressed("DXT5", 4, 4, std::string(15, '\0')), 4096},
        {"unknown compression", test::ddsCompressed("ATI2", 4, 4, std::string(16, '\0')), 4096},
        {"16-bit pixels", patched(88, 16), 4096},
        {"other channel order", patched(92, 0x000000ff), 4096},
        {"cube map", patched(112, 0x200), 4096},
        {"volume", patched(112, 0x200000), 4096},
        {"width 0", patched(16, 0), 4096},
        {"side above the device's", good, 1},
        {"huge side", patched(12, 0x40000000), 1 << 30},
        {"bad header size", patched(4, 100), 4096},
        {"png wider than the device takes", test::encodeImage(ImageFormat::Png, 64, 1, std::vector<uint32_t>(64)), 32},
        {"not an image", "just some text, no picture at all", 4096},
        {"empty", "", 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        EXPECT_EQ(decode(c.bytes, image, c.maxSide), GraphicsResult::InvalidData);
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(ImageDecoderTest, StretchesToPowersOfTwoAndHalvesByBoxes)
{
    EXPECT_EQ(ImageScaler::nextPowerOfTwo(1), 1);
    EXPECT_EQ(ImageScaler::nextPowerOfTwo(3), 4);
    EXPECT_EQ(ImageScaler::nextPowerOfTwo(64), 64);
    EXPECT_EQ(ImageScaler::nextPowerOfTwo(65), 128);

    // One colour must come through unchanged, whatever weights the stretch gives the source
    // pixels.
    Image solid(3, 5, 0xff336699);
    Image stretched = ImageScaler::stretch(solid, 4, 8);
    ASSERT_EQ(stretched.width, 4);
    ASSERT_EQ(stretched.height, 8);
    for (uint32_t p : stretched.pixels)
        EXPECT_EQ(p, 0xff336699u);
    // Corners keep their own colour.
    Image corners(3, 5, 0xff000000);
    corners.at(0, 0) = 0xffffffff;
    EXPECT_EQ(ImageScaler::stretch(corners, 4, 8).at(0, 0), 0xffffffffu);

    Image block(2, 2);
    // Alpha sums to 765 and (765 + 2) / 4 is 191 (0xbf); each colour sums to 510 and gives 128
    // (0x80). The transparent white counts in full, so colours are not weighted by alpha.
    block.pixels = {0xff000000, 0xffffffff, 0x00ffffff, 0xff000000};
    Image half = ImageScaler::halve(block);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0), 0xbf808080u) << "each channel (sum + 2) / 4";
    // Once a side is 1, pairs along the other.
    Image column(1, 4);
    // Pixels 0 and 1 form the first result, 2 and 3 the second; the first blue is (0 + 254) / 2 =
    // 127 (0x7f).
    column.pixels = {0xff000000, 0xff0000fe, 0xff00ff00, 0xff00ff00};
    Image halfColumn = ImageScaler::halve(column);
    ASSERT_EQ(halfColumn.width, 1);
    ASSERT_EQ(halfColumn.height, 2);
    EXPECT_EQ(halfColumn.at(0, 0), 0xff00007fu);
    EXPECT_EQ(halfColumn.at(0, 1), 0xff00ff00u);
}

} // namespace
} // namespace vx
