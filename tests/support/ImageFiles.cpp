/*
 * Builds image files in memory and writes pictures to disk for tests. encodeImage hands the pixels
 * to stb_image_write, which gives its output back piece by piece through append. The two DDS
 * builders share ddsHeader, which lays out its fields with putWord, and put pixel words or
 * ready-made blocks behind it. The saving functions work out a path and pass it to writePng.
 */
#include "support/ImageFiles.h"

#include "png/PngFile.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vx::test {

namespace {

// The encoder may call this several times for one image, so each piece goes on the end; context is
// the string encodeImage passed as &out.
void append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Stores the low byte first whatever the host's byte order: 124 becomes 7c 00 00 00. It overwrites
// in place, so out must already reach offset + 4.
void putWord(std::string& out, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string ddsHeader(int width, int height, uint32_t pfFlags, uint32_t fourCc, uint32_t alphaMask)
{
    std::string out(128, '\0');
    std::memcpy(out.data(), "DDS ", 4);
    // The header's size leaves out the four magic bytes: 128 - 4 = 124.
    putWord(out, 4, 124);
    putWord(out, 8, 0x1007);  // caps, height, width, pixel format
    putWord(out, 12, static_cast<uint32_t>(height));
    putWord(out, 16, static_cast<uint32_t>(width));
    putWord(out, 76, 32);
    putWord(out, 80, pfFlags);
    putWord(out, 84, fourCc);
    // Bit count and colour masks describe uncompressed pixels; with a four-character code they
    // keep the zeros of the initial fill.
    if (fourCc == 0) {
        putWord(out, 88, 32);
        putWord(out, 92, 0x00ff0000);
        putWord(out, 96, 0x0000ff00);
        putWord(out, 100, 0x000000ff);
        putWord(out, 104, alphaMask);
    }
    putWord(out, 108, 0x1000);  // a texture
    return out;
}

} // namespace

std::string encodeImage(ImageFormat format, int width, int height, const std::vector<uint32_t>& pixels)
{
    std::string out;
    const auto bytes = rgbaBytes(pixels);
    switch (format) {
    case ImageFormat::Png: stbi_write_png_to_func(append, &out, width, height, 4, bytes.data(), width * 4); break;
    case ImageFormat::Tga: stbi_write_tga_to_func(append, &out, width, height, 4, bytes.data()); break;
    case ImageFormat::Bmp: stbi_write_bmp_to_func(append, &out, width, height, 4, bytes.data()); break;
    case ImageFormat::Jpg: stbi_write_jpg_to_func(append, &out, width, height, 4, bytes.data(), 100); break;
    }
    return out;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels)
{
    return vx::writePng(path, width, height, pixels);
}

std::string testOutputDir()
{
    return VX_TEST_OUTPUT_DIR;
}

bool saveTestPicture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels)
{
    std::error_code ignored;
    // The error is dropped because a folder that could not be made shows up as writePng failing.
    std::filesystem::create_directories(testOutputDir(), ignored);
    return writePng(testOutputDir() + "/" + name + ".png", width, height, pixels);
}

bool saveDocumentPicture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels)
{
    const char* wanted = std::getenv("VX_DOC_PICTURES");
    const char* source = std::getenv("VX_SOURCE_DIR");
    // Checked before the source folder, so a missing VX_SOURCE_DIR matters only when pictures are
    // wanted. An empty value counts as unset.
    if (!wanted || !*wanted)
        return true;
    if (!source || !*source)
        return false;
    return writePng(std::string(source) + "/docs/pictures/" + name + ".png", width, height, pixels);
}

std::string ddsFile(int width, int height, const std::vector<uint32_t>& pixels, bool alpha)
{
    // 0x41 is the RGB flag 0x40 with the alpha flag 0x1 added; the alpha mask must agree with it.
    std::string out = ddsHeader(width, height, alpha ? 0x41u : 0x40u, 0, alpha ? 0xff000000u : 0u);
    const size_t start = out.size();
    out.resize(start + pixels.size() * 4);
    // Without alpha the top byte is cleared: 0x80112233 is stored as 33 22 11 00, blue first, as
    // the header's masks say.
    for (size_t i = 0; i < pixels.size(); ++i)
        putWord(out, start + 4 * i, alpha ? pixels[i] : (pixels[i] & 0x00ffffff));
    return out;
}

std::string ddsCompressed(const char* fourCc, int width, int height, const std::string& blocks)
{
    uint32_t code = 0;
    // Packs in the order putWord unpacks, so "DXT1" becomes 0x31545844 and reads as the same
    // letters in the file. The uint8_t cast keeps a negative char from spreading its sign bits.
    for (int i = 0; i < 4; ++i)
        code |= static_cast<uint32_t>(static_cast<uint8_t>(fourCc[i])) << (8 * i);
    return ddsHeader(width, height, 0x4, code, 0) + blocks;
}

} // namespace vx::test
