// The UI picture tool run as a program: a shipped dialog drawn into a PNG from the data folder and
// from the packed archive; an unknown definition refused with its message.
#include "support/PackedArchive.h"
#include "graphics/Image.h"
#include "graphics/ImageDecoder.h"
#include "support/ImageFiles.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vx {
namespace {

std::string dataFolder()
{
    return std::string(std::getenv("VX_SOURCE_DIR")) + "/data";
}

Image readPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Image picture;
    EXPECT_EQ(ImageDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 4096, picture),
              platform::GraphicsResult::Ok)
        << path;
    return picture;
}

TEST(UiShotTest, DrawsADialogOnTheScreenFromTheFolderAndFromTheArchive)
{
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"folder", dataFolder()},
        {"archive", vx::test::packedArchive()},
    };
    std::filesystem::create_directories(test::testOutputDir());
    // The tool keeps its linked programs in the user's cache folder: here, one of the test's own.
    const test::TempDir cache;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = test::testOutputDir() + "/UiShotTest_okMessageDialog_" + c.name + ".png";
        std::filesystem::remove(out);
        std::string output;
        ASSERT_EQ(test::runProgram("XDG_CACHE_HOME=" + cache.path().string() + " " + VX_UISHOT_PROGRAM +
                                       " --data " + c.data + " --window ui/okMessageDialog --size 640x480 --out " + out,
                                   output),
                  0)
            << output;
        const Image picture = readPng(out);
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 480);
        // The dialog is centred on the black screen: the corners stay black, the middle is not.
        EXPECT_EQ(picture.at(0, 0) & 0xffffffu, 0u);
        EXPECT_EQ(picture.at(639, 479) & 0xffffffu, 0u);
        EXPECT_NE(picture.at(320, 240) & 0xffffffu, 0u);
        int drawn = 0;
        for (uint32_t p : picture.pixels)
            drawn += (p & 0xffffffu) != 0;
        EXPECT_GT(drawn, 640 * 480 / 10) << "the dialog covers part of the screen";
        EXPECT_LT(drawn, 640 * 480 / 2) << "and not all of it";
    }
}

TEST(UiShotTest, AnUnknownDefinitionEndsWithItsMessageAndCodeOne)
{
    const std::string out = test::testOutputDir() + "/UiShotTest_unknown.png";
    std::filesystem::remove(out);
    std::string output;
    EXPECT_EQ(test::runProgram(std::string(VX_UISHOT_PROGRAM) + " --data " + dataFolder() +
                                   " --window ui/noSuchDialog --size 320x240 --out " + out,
                               output),
              1);
    EXPECT_NE(output.find("file not found for defined object ui/noSuchDialog"), std::string::npos) << output;
    EXPECT_NE(output.find("uishot: cannot restore ui/noSuchDialog\n"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(out));

    // And a command it cannot follow says how to use it.
    EXPECT_EQ(test::runProgram(std::string(VX_UISHOT_PROGRAM) + " --window ui/okMessageDialog --size big --out " + out,
                               output),
              2);
    EXPECT_NE(output.find("usage: uishot"), std::string::npos) << output;
}

} // namespace
} // namespace vx
