/*
 * Draws a Material with two small generated effects and checks how its parameters show up in the
 * pixels. A test names the effect, adds parameters, calls attach() and then draw(), which runs the
 * effect's single pass by hand and reads the target back. The morphing test draws the same
 * attached material twice with advance() in between, so only the passage of time separates its two
 * pictures.
 */
#include "graphics/materials/ColorParam.h"
#include "graphics/materials/Material.h"
#include "graphics/materials/MorphFloatParam.h"
#include "graphics/materials/TextureParam.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/UploadedVertices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace vx {
namespace materialPixelTest {

using platform::GraphicsResult;

// Fills the target: "color" scaled by "level" (1 unless a parameter sets it), or the texture
// "tex0" with one texel per pixel from its top left when `textured`.
std::string fillEffect(bool textured)
{
    // Point sampling returns texels unblended, which the exact comparison in the missing texture
    // test depends on.
    const std::string parameters = textured ? "texture tex0 point wrap;\n" : "float4 color;\nfloat level = 1;\n";
    const std::string colour = textured ? "texture(tex0, uv)" : "vec4(color.rgb * level, color.a)";
    // Culling and depth testing are off, so neither winding nor depth can hide the quad. Pixel 5
    // has its centre at x = 11/32 - 1, so uv.x = 11/32 * 0.25 = 5.5/64, the centre of texel 5.
    // Subtracting position.y makes v grow downwards from the top edge.
    return parameters +
        "technique T { pass P { vertex = v; fragment = f; cull = none; depthTest = false; } }\n"
        "glsl v\n"
        "layout(location = POSITION) in vec3 position;\n"
        "out vec2 uv;\n"
        // The 32-pixel target spans half of a 64-texel texture: texel centres on pixel centres.
        "void main() { gl_Position = vec4(position, 1.0); uv = vec2(position.x + 1.0, 1.0 - position.y) * 0.25; }\n"
        "endglsl\n"
        "glsl f\n"
        "in vec2 uv;\n"
        "out vec4 c;\n"
        "void main() { c = " + colour + "; }\n"
        "endglsl\n";
}

class MaterialPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The file names without their extension are what the tests put in effectName.
        data.write("effects/fill.fx", fillEffect(false));
        data.write("effects/texfill.fx", fillEffect(true));
        // VX_SOURCE_DIR must be set, as a string cannot be built from the null that getenv would
        // return.
        const std::string shipped = std::string(std::getenv("VX_SOURCE_DIR")) + "/data/textures/notfound.bmp";
        std::filesystem::create_directories(data.path() / "textures");
        // The fallback image has to be in the data folder for the missing texture test to find it.
        std::filesystem::copy_file(shipped, data.path() / "textures" / "notfound.bmp");
    }

    // The material's effect over the whole of a fresh 32 x 32 target, read back and saved.
    Image draw(Material& material, const std::string& suffix = "")
    {
        auto target = beginTarget(32, 32, 0xff202020);
        const float quad[6][3] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}, {-1, 1, 0.5f}, {1, -1, 0.5f}, {-1, -1, 0.5f}};
        platform::DeviceEffect* fx = material.d3dEffect();
        const auto vertices = test::UploadedVertices::upload(device(), quad, sizeof quad,
                                                             test::UploadedVertices::positions(), 12);
        // A missing target, effect or vertex buffer ends the draw before the scene opens; the
        // callers' width check then reports it.
        if (!target || !fx || !vertices.bind(device()))
            return {};
        uint32_t passes = 0;
        EXPECT_EQ(device().beginScene(), GraphicsResult::Ok);
        // begin() stores the pass count, but pass 0 is enough because fillEffect declares just
        // one. The calls nest: scene, effect, pass, draw, then the same levels closed in reverse
        // before the target is read.
        EXPECT_EQ(fx->begin(passes), GraphicsResult::Ok);
        EXPECT_EQ(fx->beginPass(0), GraphicsResult::Ok);
        EXPECT_EQ(device().drawPrimitive(platform::PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
        fx->endPass();
        fx->end();
        EXPECT_EQ(device().endScene(), GraphicsResult::Ok);
        Image picture = readTarget(target);
        // The suffix keeps the pictures apart when one test saves more than one.
        savePicture(picture, suffix);
        return picture;
    }

    test::DataFolder data;
};

TEST_F(MaterialPixelTest, AColorParamFillsTheTargetWithItsColour)
{
    Material material;
    material.effectName = "fill";
    material.setParam(std::make_shared<ColorParam>("color", Vector4(1.0f, 0.5f, 0.0f, 1.0f)));
    ASSERT_TRUE(material.attach()) << trace();
    const Image picture = draw(material);
    ASSERT_EQ(picture.width, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_TRUE(colourNear(picture.at(x, y), 0xffff8000, 1)) << x << ", " << y << std::hex << " " << picture.at(x, y);
}

TEST_F(MaterialPixelTest, AMissingTextureShowsTheMagentaChecksOfNotfound)
{
    Material material;
    material.effectName = "texfill";
    // No test writes this file, yet attach() is expected to succeed because the fallback takes its
    // place.
    material.setParam(std::make_shared<TextureParam>("tex0", "nosuchtexture.png"));
    ASSERT_TRUE(material.attach()) << trace();
    const Image picture = draw(material);
    ASSERT_EQ(picture.width, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Checks are 8 pixels wide, starting with magenta at the top left: (9, 3) gives 1 + 0,
            // odd, so black. One texel per pixel allows an exact comparison.
            const bool magenta = (x / 8 + y / 8) % 2 == 0;
            ASSERT_EQ(picture.at(x, y), magenta ? 0xffff00ffu : 0xff000000u) << x << ", " << y;
        }
    EXPECT_NE(trace().find("unable to load texture nosuchtexture.png - attempting to load notfound.bmp"), std::string::npos);
}

TEST_F(MaterialPixelTest, AMorphingParameterChangesThePictureAfterAdvance)
{
    Material material;
    material.effectName = "fill";
    material.setParam(std::make_shared<ColorParam>("color", Vector4(1.0f, 1.0f, 1.0f, 1.0f)));
    // The level starts at 0.25, and 0.25 * 255 rounds to 64, or 0x40. After advance(0.5f) the
    // expected 0xbf is 191, a level of 0.75: a rise of 1 per unit of time, not the 0.625 halfway
    // between 0.25 and 1.
    material.addMorphParam(std::make_shared<MorphFloatParam>("level", 0.25f, 1.0f, 1.0f));
    ASSERT_TRUE(material.attach()) << trace();
    const Image before = draw(material, "before");
    // The material is not attached again, so the new level must reach the effect through the next
    // draw alone.
    material.advance(0.5f);
    const Image after = draw(material, "after");
    ASSERT_EQ(before.width, 32);
    ASSERT_EQ(after.width, 32);
    EXPECT_TRUE(colourNear(before.at(16, 16), 0xff404040, 1)) << std::hex << before.at(16, 16);
    EXPECT_TRUE(colourNear(after.at(16, 16), 0xffbfbfbf, 1)) << std::hex << after.at(16, 16);
}

} // namespace materialPixelTest
} // namespace vx
