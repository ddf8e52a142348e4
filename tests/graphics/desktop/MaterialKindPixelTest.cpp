/*
 * Renders one material per test through EffectDrawer and compares pixels read back from the target
 * with colours worked out on the CPU. Each test writes the textures it needs into its own data
 * folder, builds a material from a definition and hands it to draw(), which returns the picture.
 * The effects have to be in that folder before a material is drawn, so SetUp copies them first.
 */
#include "brask/PlayerColor.h"
#include "graphics/TextureLibrary.h"
#include "graphics/materials/EffectDrawer.h"
#include "graphics/materials/Player2InkDef.h"
#include "graphics/materials/Player2InkMat.h"
#include "graphics/materials/TextureDef.h"
#include "graphics/materials/TextureMat.h"
#include "graphics/materials/UiColorDef.h"
#include "graphics/materials/UiColorMat.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/UploadedVertices.h"
#include "support/ImageFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace vx {
namespace materialKindPixelTest {

using platform::GraphicsResult;

// The material kinds' values reach the GPU: fixture effects (tests/graphics/desktop/effects)
// paint the parameters they are given over a 32 x 32 target.
class MaterialKindPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // VX_SOURCE_DIR must be set, since getenv returns null otherwise and a path cannot be
        // built from null.
        const std::filesystem::path fixtures =
            std::filesystem::path(std::getenv("VX_SOURCE_DIR")) / "tests/graphics/desktop/effects";
        // copy_file does not create missing directories, so the folder has to exist before the
        // loop.
        std::filesystem::create_directories(data.path() / "effects");
        for (const char* file : {"quad.fxh", "diffuse.fx", "player2ink.fx", "uicolor.fx"})
            std::filesystem::copy_file(fixtures / file, data.path() / "effects" / file);
    }
    void TearDown() override
    {
        // The library is shared through instance() and outlives the test, so its textures go
        // before the base class tears down.
        TextureLibrary::instance()->releaseAll();
        DrawingTest::TearDown();
    }
    void writeTexture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels)
    {
        data.write("textures/" + name, test::encodeImage(test::ImageFormat::Bmp, width, height, pixels));
    }

    // The material drawn as the renderer draws it (load, parameters, passes) over a fresh target.
    Image draw(Effect& material)
    {
        auto target = beginTarget(32, 32, 0xff202020);
        // Two triangles in clip space, -1 to 1 on both axes, cover every pixel. A vertex is three
        // floats, hence the stride of 12 bytes.
        const float quad[6][3] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}, {-1, 1, 0.5f}, {1, -1, 0.5f}, {-1, -1, 0.5f}};
        const auto vertices = test::UploadedVertices::upload(device(), quad, sizeof quad,
                                                             test::UploadedVertices::positions(), 12);
        // Leaves before beginScene, so no scene stays open. Callers check the width first, which
        // stops them from reading pixels of an empty picture.
        if (!target || !vertices.bind(device()))
            return {};
        EXPECT_EQ(device().beginScene(), GraphicsResult::Ok);
        EXPECT_TRUE(EffectDrawer::draw(material, EffectPasses::All, [&] {
            material.d3dEffect()->commitChanges();
            EXPECT_EQ(device().drawPrimitive(platform::PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
        }));
        EXPECT_EQ(device().endScene(), GraphicsResult::Ok);
        Image picture = readTarget(target);
        savePicture(picture);
        return picture;
    }

    // A colour the effects get scaled by its alpha, as it shows on screen.
    static uint32_t onScreen(const Vector4& scaled)
    {
        // Dividing by w undoes the alpha scaling: 0.25 stored with w = 0.5 gives 0.5, so 127.5,
        // rounded to 128. w must not be zero, and no component may exceed it, or the channel would
        // spill into the next one's bits.
        auto channel = [&](float v) { return static_cast<uint32_t>(std::lround(v / scaled.w * 255.0f)); };
        return 0xff000000u | channel(scaled.x) << 16 | channel(scaled.y) << 8 | channel(scaled.z);
    }

    test::DataFolder data;
};

TEST_F(MaterialKindPixelTest, ADimmedTextureHalvesAWhiteTexture)
{
    writeTexture("white.bmp", 4, 4, std::vector<uint32_t>(16, 0xffffffff));
    TextureMat dimmed(TextureDef("white.bmp", true, false));
    const Image picture = draw(dimmed);
    ASSERT_EQ(picture.width, 32) << trace();
    // Samples 0, 5, ... 30 on both axes, 49 pixels in all. Half of 255 is 127.5, so 0x80 with a
    // tolerance of 2 allows for rounding.
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 32; x += 5)
            ASSERT_TRUE(colourNear(picture.at(x, y), 0xff808080, 2)) << x << ", " << y << std::hex << " " << picture.at(x, y);
}

TEST_F(MaterialKindPixelTest, TwoColourInkPaintsThePrimaryWhereTheMaskIsRedAndTheSecondaryWhereGreen)
{
    // The base texture is black, so it brings no colour of its own to the sampled pixels.
    writeTexture("hull.bmp", 2, 2, std::vector<uint32_t>(4, 0xff000000));
    // Left half red, right half green.
    writeTexture("hullmask.bmp", 2, 2, {0xffff0000, 0xff00ff00, 0xffff0000, 0xff00ff00});
    Player2InkMat ink(Player2InkDef("hull.bmp", "hullmask.bmp", static_cast<int32_t>(PlayerColor::Blue)));
    const Image picture = draw(ink);
    ASSERT_EQ(picture.width, 32) << trace();
    Vector4 primary;
    Vector4 secondary;
    playerColorRgba(PlayerColor::Blue, primary, secondary);
    const uint32_t left = onScreen(primary);
    const uint32_t right = onScreen(secondary);
    // With equal colours a swapped mask would go unnoticed.
    ASSERT_NE(left, right);
    // Columns 4 and 27 lie well inside their halves, away from the border at 16 where filtering
    // could mix red and green.
    for (int y = 2; y < 32; y += 6) {
        EXPECT_TRUE(colourNear(picture.at(4, y), left, 2)) << y << std::hex << " " << picture.at(4, y) << " " << left;
        EXPECT_TRUE(colourNear(picture.at(27, y), right, 2)) << y << std::hex << " " << picture.at(27, y) << " " << right;
    }
}

TEST_F(MaterialKindPixelTest, AWindowColourFillsWithItsColour)
{
    UiColorMat colour(UiColorDef(Vector4(1.0f, 0.5f, 0.0f, 1.0f)));
    const Image picture = draw(colour);
    ASSERT_EQ(picture.width, 32) << trace();
    // Two opposite corners and the centre show that the fill spans the target; 0.5 becomes 127.5,
    // so green may be 0x7f or 0x80.
    EXPECT_TRUE(colourNear(picture.at(0, 0), 0xffff8000, 1)) << std::hex << picture.at(0, 0);
    EXPECT_TRUE(colourNear(picture.at(31, 31), 0xffff8000, 1)) << std::hex << picture.at(31, 31);
    EXPECT_TRUE(colourNear(picture.at(16, 16), 0xffff8000, 1)) << std::hex << picture.at(16, 16);
}

} // namespace materialKindPixelTest
} // namespace vx
