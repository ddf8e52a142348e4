#include "InkBox.h"

#include "brask/io/ArchiveManager.h"
#include "graphics/RenderToSurface.h"
#include "platform/graphics/FontLibrary.h"
#include "support/DrawingTest.h"
#include "ui/Font.h"
#include "ui/FontManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace vx {
namespace fontDrawingTest {

using platform::GraphicsResult;
using platform::Rect;
using test::inked;
using test::InkBox;
using test::inkOf;

// Text drawn through Font into render-target textures on Mesa, with the game's font files
// installed from the bundled data.
class FontDrawingTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        const char* source = std::getenv("VX_SOURCE_DIR");
        oldRoot_ = ArchiveManager::instance()->dataRoot();
        ArchiveManager::instance()->setDataRoot(std::string(source ? source : ".") + "/data");
        FontManager::instance()->releaseAll();
        for (const auto& file : FontManager::startupFontFiles())
            ASSERT_TRUE(FontManager::loadFontFile(file)) << file;
    }
    void TearDown() override
    {
        // The fonts belong to this test's device.
        FontManager::instance()->releaseAll();
        ArchiveManager::instance()->setDataRoot(oldRoot_);
        DrawingTest::TearDown();
    }

    // A transparent texture with the text drawn into rect the way controls draw theirs.
    Image drawn(Font& font, const std::string& text, const Rect& rect, int width, int height)
    {
        auto target = beginTarget(width, height, 0x00000000);
        device().setRenderTarget(nullptr);
        RenderToSurface surface;
        EXPECT_EQ(surface.beginScene(target), GraphicsResult::Ok);
        font.drawText(text, rect);
        EXPECT_EQ(surface.endScene(), GraphicsResult::Ok);
        return readTarget(target);
    }

private:
    std::string oldRoot_;
};

TEST_F(FontDrawingTest, GlyphsLandInsideTheRectangleTheRightWayUp)
{
    Font font;
    font.name = "DejaVu Sans";
    font.fontSize = 32;
    const Image tee = drawn(font, "T", {10, 10, 90, 60}, 128, 64);
    savePicture(tee, "T");
    const InkBox box = inkOf(tee, inked);
    ASSERT_FALSE(box.empty());
    // Fully covered pixels have the text's colour.
    const InkBox opaque = inkOf(tee, [](uint32_t p) { return (p >> 24) == 0xFF; });
    ASSERT_FALSE(opaque.empty());
    EXPECT_EQ(inkOf(tee, [](uint32_t p) { return (p >> 24) == 0xFF && p != 0xFFFFFFFFu; }).count, 0);
    // The bar of a T is its top: its widest rows are at the top of the ink.
    EXPECT_LT(test::widestRowOffset(tee, box, inked), (box.bottom - box.top) / 4);

    // A text larger than its rectangle is cut at the rectangle's edges.
    const Rect clip{20, 12, 100, 40};
    const Image cut = drawn(font, "Wide words wrap past the bottom", clip, 128, 64);
    savePicture(cut, "clipped");
    const InkBox inside = inkOf(cut, inked);
    ASSERT_FALSE(inside.empty());
    EXPECT_GE(inside.left, clip.left);
    EXPECT_GE(inside.top, clip.top);
    EXPECT_LT(inside.right, clip.right);
    EXPECT_LT(inside.bottom, clip.bottom);
    EXPECT_GT(inside.bottom, clip.bottom - 4);  // the second line reached the edge and was cut
}

TEST_F(FontDrawingTest, JustificationPlacesTheLineWithinTwoPixels)
{
    const Rect rect{8, 8, 248, 56};
    const struct {
        Justification justification;
        const char* name;
    } cases[] = {{Justification::left, "left"}, {Justification::none, "none"}, {Justification::center, "center"},
                 {Justification::right, "right"}};
    for (const auto& c : cases) {
        Font font;
        font.name = "DejaVu Sans";
        font.fontSize = 16;
        font.justification = c.justification;
        font.vcenter = true;
        const Image picture = drawn(font, "HIH", rect, 256, 64);
        savePicture(picture, c.name);
        const InkBox box = inkOf(picture, inked);
        ASSERT_FALSE(box.empty()) << c.name;
        if (c.justification == Justification::center) {
            EXPECT_NEAR(box.centreX2(), rect.left + rect.right, 4) << c.name;
        } else if (c.justification == Justification::right) {
            EXPECT_LE(box.right + 1, rect.right);
            EXPECT_GE(box.right + 1, rect.right - 2);
        } else {
            EXPECT_GE(box.left, rect.left) << c.name;
            EXPECT_LE(box.left, rect.left + 2) << c.name;
        }
        // Centred vertically as well.
        EXPECT_NEAR(box.top + box.bottom + 1, rect.top + rect.bottom, 8) << c.name;
    }
}

TEST_F(FontDrawingTest, TheOutlineColourSurroundsTheGlyphs)
{
    Font font;
    font.name = "DejaVu Sans";
    font.fontSize = 32;
    font.color = {255, 255, 255};
    font.outline = true;
    font.outlineColor = {255, 0, 0};
    const Image picture = drawn(font, "O", {10, 10, 90, 60}, 128, 64);
    savePicture(picture);
    const InkBox white = inkOf(picture, [](uint32_t p) { return inked(p) && ((p >> 8) & 0xFF) > 0xC0; });
    const InkBox red = inkOf(picture, [](uint32_t p) {
        return inked(p) && ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
    });
    ASSERT_FALSE(white.empty());
    ASSERT_FALSE(red.empty());
    EXPECT_LT(red.left, white.left);
    EXPECT_GT(red.right, white.right);
    EXPECT_LT(red.top, white.top);
    EXPECT_GT(red.bottom, white.bottom);
    // Inside the ring of the O the outline shows too.
    const int middleY = (white.top + white.bottom) / 2;
    const int middleX = (white.left + white.right) / 2;
    EXPECT_EQ(picture.at(middleX, middleY) >> 24, 0u);

    // Half alpha reaches the texture as half coverage.
    font.outline = false;
    font.alpha = 0.5f;
    const Image faded = drawn(font, "O", {10, 10, 90, 60}, 128, 64);
    uint32_t strongest = 0;
    for (uint32_t p : faded.pixels)
        strongest = std::max(strongest, p >> 24);
    EXPECT_NEAR(static_cast<int>(strongest), 127, 3);
}

TEST_F(FontDrawingTest, SheetOfEveryFaceAtThreeSizesPlainAndBold)
{
    const char* faces[] = {"DejaVu Sans Mono", "DejaVu Sans", "DejaVu Serif", "Liberation Serif", "URW Bookman",
                           "Liberation Sans"};
    const int sizes[] = {12, 16, 24};
    const int rowHeight = 28;
    const int rows = 6 * 3 * 2;
    auto target = beginTarget(640, rows * rowHeight, 0xFFFFFFFF);
    RenderToSurface surface;
    device().setRenderTarget(nullptr);
    ASSERT_EQ(surface.beginScene(target), GraphicsResult::Ok);
    int row = 0;
    for (const char* face : faces)
        for (int size : sizes)
            for (bool bold : {false, true}) {
                Font font;
                font.name = face;
                font.fontSize = size;
                font.bold = bold;
                font.color = {0, 0, 0};
                font.vcenter = true;
                // Plain and bold rows alternate with the same text, so their ink compares.
                const std::string text = std::string(face) + " " + std::to_string(size) + ": Hamburgefonstiv 0123";
                font.drawText(text, {4, row * rowHeight, 636, (row + 1) * rowHeight});
                ++row;
            }
    ASSERT_EQ(surface.endScene(), GraphicsResult::Ok);
    const Image sheet = readTarget(target);
    savePicture(sheet);
    // Every row has ink, and bold rows more of it than their plain neighbours ("Liberation Serif"
    // ships as a bold face only, so its two weights are the same).
    std::vector<long> ink(rows, 0);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            ink[static_cast<size_t>(y / rowHeight)] += 255 - static_cast<long>(sheet.at(x, y) & 0xFF);
    for (int r = 0; r < rows; r += 2) {
        const std::string face = faces[r / 6];
        const long plain = ink[static_cast<size_t>(r)];
        const long bold = ink[static_cast<size_t>(r) + 1];
        EXPECT_GT(plain, 0) << r;
        if (face == "Liberation Serif")
            EXPECT_EQ(bold, plain) << r;
        else
            EXPECT_GT(bold, plain) << face << " row " << r;
    }
    EXPECT_EQ(trace().find("is not installed"), std::string::npos) << trace();
}

// What the shipped definitions ask for is what start-up installs: each face they name is one of
// its files' families (not the fallback), and a plain request draws the plain face, lighter than
// a bold one, rather than the bold file standing in for both.
TEST_F(FontDrawingTest, EveryFaceTheDefinitionsNameIsInstalledAndDrawsPlainLighterThanBold)
{
    const char* source = std::getenv("VX_SOURCE_DIR");
    const std::filesystem::path definitions = std::filesystem::path(source ? source : ".") / "data" / "definitions";
    // Face name -> whether some definition asks for it plain.
    std::map<std::string, bool> faces;
    const std::regex font(R"(Font \{([^}]*)\})");
    const std::regex face(R"re(name = "([^"]+)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(definitions)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (auto it = std::sregex_iterator(text.begin(), text.end(), font); it != std::sregex_iterator(); ++it) {
            const std::string keys = (*it)[1].str();
            std::smatch named;
            if (!std::regex_search(keys, named, face))
                continue;
            faces[named[1].str()] |= keys.find("bold = true") == std::string::npos;
        }
    }
    ASSERT_FALSE(faces.empty()) << definitions;
    for (const auto& [name, askedPlain] : faces) {
        EXPECT_TRUE(platform::FontLibrary::instance().hasFamily(name)) << name << " is not among the shipped files";
        if (!askedPlain)
            continue;
        long ink[2] = {0, 0};
        for (const bool bold : {false, true}) {
            Font drawnFont;
            drawnFont.name = name;
            drawnFont.fontSize = 16;
            drawnFont.bold = bold;
            const Image picture = drawn(drawnFont, "Hamburgefonstiv 0123", {4, 4, 252, 28}, 256, 32);
            std::string fileName = name + (bold ? "-bold" : "-plain");
            std::erase(fileName, ' ');
            savePicture(picture, fileName);
            for (const uint32_t pixel : picture.pixels)
                ink[bold ? 1 : 0] += static_cast<long>(pixel >> 24);
        }
        EXPECT_GT(ink[0], 0) << name;
        EXPECT_GT(ink[1], ink[0] * 11 / 10) << name << ": the plain request drew as heavy as the bold one";
    }
    EXPECT_EQ(trace().find("is not installed"), std::string::npos) << trace();
}

} // namespace fontDrawingTest
} // namespace vx
