#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx::test {

// Image files made by the tests (fixtures, and pictures for a person to look at). Pixels are
// 0xAARRGGBB words, rows from the top.
enum class ImageFormat { Png, Tga, Bmp, Jpg };

// The bytes of an image file; JPEG drops alpha and is lossy (quality 100), BMP keeps alpha.
std::string encodeImage(ImageFormat format, int width, int height, const std::vector<uint32_t>& pixels);
// Writes a PNG file; false when it cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

// The folder of pictures the tests leave behind: test-output in the build folder.
std::string testOutputDir();
// Writes testOutputDir()/name.png, making the folder; false when it cannot be written.
bool saveTestPicture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels);
// The documents' pictures come from the tests that check them: with VX_DOC_PICTURES set in the
// environment, writes docs/pictures/name.png of the source folder (VX_SOURCE_DIR); otherwise does
// nothing. False only when a picture asked for cannot be written.
bool saveDocumentPicture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels);

// A DDS file of the 32-bit formats (A8R8G8B8, or X8R8G8B8 when alpha is false) or a compressed one
// ("DXT1", "DXT3", "DXT5" with its blocks as they are stored), for the reader's fixtures.
std::string ddsFile(int width, int height, const std::vector<uint32_t>& pixels, bool alpha = true);
std::string ddsCompressed(const char* fourCc, int width, int height, const std::string& blocks);

} // namespace vx::test
