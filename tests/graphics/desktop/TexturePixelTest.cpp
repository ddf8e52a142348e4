/*
 * Checks textures by drawing them and reading the pixels back. A test writes an encoded image into
 * its own data folder, loads it by name through TextureLibrary, draws it as one quad into a fresh
 * target and compares exact or near colours. Most tests do this through draw(), which joins the
 * texture, effect and quad helpers; the last one spells the calls out because it has to create a
 * texture in the middle of a pass. The image must be written before the name is looked up.
 */
#include "graphics/Device.h"
#include "graphics/TextureLibrary.h"
#include "support/DrawingTest.h"
#include "support/UploadedVertices.h"
#include "support/ImageFiles.h"
#include "support/TexturedQuadEffect.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vx {
namespace texturePixelTest {

using platform::GraphicsResult;
using test::ImageFormat;

class TexturePixelTest : public test::DrawingTest {
protected:
    // PNG names are given without folder or extension, as "sixteen" for textures/sixteen.png,
    // while the DDS and cursor names keep their extension. A failed load is recorded as a test
    // failure and whatever pointer came back is returned, so callers check it.
    std::shared_ptr<Texture> texture(const std::string& name, TextureLibrary::Use use = TextureLibrary::Use::Scene)
    {
        std::shared_ptr<Texture> t;
        EXPECT_TRUE(TextureLibrary::instance()->getTexture(name, t, use)) << trace();
        return t;
    }

    // Googletest's ASSERT macros need a function returning void, so failures here are only
    // recorded. If creation fails the technique steps are skipped and the null result goes to the
    // caller, which has to test it. The empty handle starts the technique search at the beginning.
    std::shared_ptr<platform::DeviceEffect> effect(const char* filter)
    {
        std::shared_ptr<platform::DeviceEffect> made;
        std::string errors;
        EXPECT_EQ(device().createEffect("textured", test::texturedQuadEffect(filter), nullptr, made, errors), GraphicsResult::Ok)
            << errors;
        platform::EffectHandle technique;
        if (made) {
            EXPECT_EQ(made->findNextValidTechnique({}, technique), GraphicsResult::Ok);
            EXPECT_EQ(made->setTechnique(technique), GraphicsResult::Ok);
        }
        return made;
    }

    // A quad over target pixels [x, x + width) x [y, y + height) with the texture's corners at
    // the outer pixel edges, so each pixel centre samples the matching texel centre.
    void setQuad(int x, int y, int width, int height, int targetWidth, int targetHeight)
    {
        auto clipX = [&](float sx) { return sx / (static_cast<float>(targetWidth) / 2) - 1.0f; };
        auto clipY = [&](float sy) { return 1.0f - sy / (static_cast<float>(targetHeight) / 2); };
        // Pixel centres lie on whole coordinates here, so a pixel's outer edge is half a unit
        // before its number. For x 8 and width 4 on a target 16 wide, the edges 7.5 and 11.5
        // become -0.0625 and 0.4375 in clip space. Without the half, samples would fall on texel
        // borders and point sampling could pick the neighbour.
        const float x0 = clipX(static_cast<float>(x) - 0.5f), x1 = clipX(static_cast<float>(x + width) - 0.5f);
        const float y0 = clipY(static_cast<float>(y) - 0.5f), y1 = clipY(static_cast<float>(y + height) - 0.5f);
        const float quad[6][5] = {{x0, y0, 0.5f, 0, 0}, {x1, y0, 0.5f, 1, 0}, {x1, y1, 0.5f, 1, 1},
                                  {x0, y0, 0.5f, 0, 0}, {x1, y1, 0.5f, 1, 1}, {x0, y1, 0.5f, 0, 1}};
        // The device's stream keeps the buffer until the device goes, before the fixture does.
        const auto vertices = test::UploadedVertices::upload(
            device(), quad, sizeof quad,
            {platform::VertexElement{0, 0, platform::DeclType::Float3, 0, platform::DeclUsage::Position, 0},
             platform::VertexElement{0, 12, platform::DeclType::Float2, 0, platform::DeclUsage::TexCoord, 0}},
            20);
        ASSERT_TRUE(vertices.bind(device()));
    }

    // One textured quad into a fresh target cleared to `clear`, read back and saved.
    Image draw(const std::shared_ptr<Texture>& t, int x, int y, int width, int height, int targetSide,
               const char* filter = "point", uint32_t clear = 0xff202020)
    {
        auto target = beginTarget(targetSide, targetSide, clear);
        auto fx = effect(filter);
        // The helpers have already recorded the failure, so an empty picture is returned instead
        // of drawing with a null pointer.
        if (!target || !fx || !t)
            return {};
        setQuad(x, y, width, height, targetSide, targetSide);
        uint32_t passes = 0;
        EXPECT_EQ(device().beginScene(), GraphicsResult::Ok);
        EXPECT_EQ(fx->setTexture(fx->parameterByName("tex0"), t->texture()), GraphicsResult::Ok);
        EXPECT_EQ(fx->begin(passes), GraphicsResult::Ok);
        EXPECT_EQ(fx->beginPass(0), GraphicsResult::Ok);
        EXPECT_EQ(device().drawPrimitive(platform::PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
        EXPECT_EQ(fx->endPass(), GraphicsResult::Ok);
        EXPECT_EQ(fx->end(), GraphicsResult::Ok);
        EXPECT_EQ(device().endScene(), GraphicsResult::Ok);
        Image picture = readTarget(target);
        savePicture(picture);
        return picture;
    }

    test::DataFolder data;
};

TEST_F(TexturePixelTest, SixteenColoursComeBackTexelForTexel)
{
    std::vector<uint32_t> colours(16);
    for (uint32_t i = 0; i < 16; ++i)
        colours[i] = 0xff000000 | (i * 17) << 16 | (255 - i * 17) << 8 | ((i * 53) & 0xff);
    data.write("textures/sixteen.png", test::encodeImage(ImageFormat::Png, 4, 4, colours));
    const Image picture = draw(texture("sixteen"), 8, 8, 4, 4, 16);
    // Stops before any pixel is read if draw() gave back an empty picture.
    ASSERT_EQ(picture.width, 16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.at(8 + x, 8 + y), colours[static_cast<size_t>(y) * 4 + x]) << x << ", " << y;
    // The pixels just left of, right of and below the quad keep the clear colour, so the quad
    // covers exactly 4 by 4.
    EXPECT_EQ(picture.at(7, 8), 0xff202020u);
    EXPECT_EQ(picture.at(12, 11), 0xff202020u);
    EXPECT_EQ(picture.at(8, 12), 0xff202020u);
}

TEST_F(TexturePixelTest, AThreeByFiveImageComesBackFourByEightWithFourLevels)
{
    // Red first column, blue elsewhere: the stretch keeps red on the left edge, blue on the right.
    std::vector<uint32_t> pixels(15, 0xff0000ff);
    for (int y = 0; y < 5; ++y)
        pixels[static_cast<size_t>(y) * 3] = 0xffff0000;
    data.write("textures/odd.png", test::encodeImage(ImageFormat::Png, 3, 5, pixels));
    auto odd = texture("odd");
    ASSERT_TRUE(odd);
    // Each side goes up to the next power of two, 3 to 4 and 5 to 8. Halving down to one texel
    // gives 4x8, 2x4, 1x2 and 1x1, hence four levels.
    EXPECT_EQ(odd->width(), 4);
    EXPECT_EQ(odd->height(), 8);
    EXPECT_EQ(odd->texture()->levelCount(), 4);
    const Image picture = draw(odd, 0, 0, 4, 8, 8);
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(picture.at(0, y), 0xffff0000u) << y;
        EXPECT_EQ(picture.at(3, y), 0xff0000ffu) << y;
    }
    EXPECT_EQ(picture.at(4, 0), 0xff202020u);
}

TEST_F(TexturePixelTest, ACheckerDrawnSmallReadsMidGreyFromTheUploadedChain)
{
    std::vector<uint32_t> checker(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker[static_cast<size_t>(y) * 64 + x] = (x + y) % 2 ? 0xffffffff : 0xff000000;
    data.write("textures/checker.png", test::encodeImage(ImageFormat::Png, 64, 64, checker));
    // 64 texels over 8 pixels is 8 texels a pixel, which matches the 8x8 level, three halvings
    // down. Any 2x2 block of the checker holds two black and two white texels and averages 127.5;
    // the tolerance of 8 leaves room for rounding.
    const Image picture = draw(texture("checker"), 4, 4, 8, 8, 16, "linear");
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            EXPECT_TRUE(colourNear(picture.at(x, y), 0xff808080, 8)) << std::hex << picture.at(x, y);
}

TEST_F(TexturePixelTest, ADxt1FixtureGivesItsReferenceColours)
{
    // Red and blue end points, indices 0, 1, 2, 3 along every row.
    const std::string block = {0x00, static_cast<char>(0xf8), 0x1f, 0x00, static_cast<char>(0xe4),
                               static_cast<char>(0xe4), static_cast<char>(0xe4), static_cast<char>(0xe4)};
    data.write("textures/block.dds", test::ddsCompressed("DXT1", 4, 4, block));
    const Image picture = draw(texture("block.dds"), 0, 0, 4, 4, 8);
    // DXT1's indices 2 and 3 are the blends one third and two thirds of the way from the first end
    // point to the second: 255 splits into 170 (0xaa) and 85 (0x55).
    const uint32_t reference[4] = {0xffff0000, 0xff0000ff, 0xffaa0055, 0xff5500aa};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.at(x, y), reference[x]) << x << ", " << y;
}

TEST_F(TexturePixelTest, ACursorImagesBlackReadsAlphaZero)
{
    const std::vector<uint32_t> pixels = {0xff000000, 0xffffffff, 0xffffffff, 0xff000000};
    data.write("cursors/pointer.bmp", test::encodeImage(ImageFormat::Bmp, 2, 2, pixels));
    // Cleared to opaque green, so a black texel reading back as all zero shows that the quad wrote
    // it, alpha included, and that it is not the background.
    const Image picture = draw(texture("pointer.bmp", TextureLibrary::Use::Cursor), 0, 0, 2, 2, 4, "point", 0xff00ff00);
    EXPECT_EQ(picture.at(0, 0), 0x00000000u);
    EXPECT_EQ(picture.at(1, 0), 0xffffffffu);
    EXPECT_EQ(picture.at(1, 1), 0x00000000u);
}

TEST_F(TexturePixelTest, ATextureMadeDuringAPassLeavesThePassTextureBound)
{
    data.write("textures/red.png", test::encodeImage(ImageFormat::Png, 2, 2, std::vector<uint32_t>(4, 0xffff0000)));
    data.write("textures/green.png", test::encodeImage(ImageFormat::Png, 2, 2, std::vector<uint32_t>(4, 0xff00ff00)));
    auto red = texture("red");
    auto target = beginTarget(8, 8, 0xff000000);
    auto fx = effect("point");
    ASSERT_TRUE(red && target && fx);
    // The 2x2 red texture is stretched over the whole 8x8 target, so any pixel inside tells which
    // texture was bound.
    setQuad(0, 0, 8, 8, 8, 8);
    uint32_t passes = 0;
    ASSERT_EQ(device().beginScene(), GraphicsResult::Ok);
    ASSERT_EQ(fx->setTexture(fx->parameterByName("tex0"), red->texture()), GraphicsResult::Ok);
    ASSERT_EQ(fx->begin(passes), GraphicsResult::Ok);
    ASSERT_EQ(fx->beginPass(0), GraphicsResult::Ok);
    // Made and filled, level by level, while the pass runs.
    ASSERT_TRUE(texture("green"));
    EXPECT_EQ(device().drawPrimitive(platform::PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
    ASSERT_EQ(fx->endPass(), GraphicsResult::Ok);
    ASSERT_EQ(fx->end(), GraphicsResult::Ok);
    ASSERT_EQ(device().endScene(), GraphicsResult::Ok);
    const Image picture = readTarget(target);
    savePicture(picture);
    EXPECT_EQ(picture.at(4, 4), 0xffff0000u) << "the pass still draws its red texture";
}

} // namespace texturePixelTest
} // namespace vx
