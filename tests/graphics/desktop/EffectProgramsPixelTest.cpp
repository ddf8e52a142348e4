// The bundled effect files on Mesa: each compiles, and each family draws what its materials
// expect, checked by the pixels of a 64 x 64 render target. Then the render states of the effect
// format, each drawn once.
#include "graphics/materials/IncludeLoader.h"
#include "graphics/materials/Material.h"
#include "graphics/materials/MorphFloatParam.h"
#include "graphics/materials/TextureParam.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/UploadedVertices.h"
#include "support/ImageFiles.h"
#include "support/Channels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vx {
namespace effectProgramsPixelTest {

namespace DeclType = platform::DeclType;
namespace DeclUsage = platform::DeclUsage;
using platform::DeviceEffect;
using platform::DeviceTexture;
using platform::Float4;
using platform::Float4x4;
using platform::GraphicsResult;
using platform::VertexElement;

// Side in pixels of the render target and of most textures here. Much depends on its being 64:
// patternTexels multiplies coordinates by 4 to stay within a byte, and the tests name pixels such
// as 16, 32 and 48 directly.
constexpr int size = 64;

// A vertex layout: its declaration and stride in bytes.
struct Layout {
    // Ends with VertexElement::end() in each layout made here.
    std::vector<VertexElement> elements;
    // Must equal the bytes that one vertex takes in the float vector, since draw divides by it to
    // count the triangles.
    uint32_t stride = 0;
};

// `index` tells apart elements that share a usage: waterMesh gives its second TexCoord index 1,
// while the others keep 0.
VertexElement element(uint16_t offset, uint8_t type, uint8_t usage, uint8_t index = 0)
{
    return VertexElement{0, offset, type, 0, usage, index};
}

// Clip-space position and texture coordinate 0 (the window and post-processing quads).
Layout positionUv()
{
    // The stride of 20 is three position floats (12 bytes) plus two texture coordinates (8 bytes),
    // which is also what fullQuad produces by default.
    return {{element(0, DeclType::Float3, DeclUsage::Position), element(12, DeclType::Float2, DeclUsage::TexCoord),
             VertexElement::end()},
            20};
}

// Position, normal and texture coordinate: eight floats, 32 bytes. A quad for this layout needs a
// `rest` that gives the normal first and then u, v.
Layout mesh()
{
    return {{element(0, DeclType::Float3, DeclUsage::Position), element(12, DeclType::Float3, DeclUsage::Normal),
             element(24, DeclType::Float2, DeclUsage::TexCoord), VertexElement::end()},
            32};
}

// The colour as the 32-bit word sprites store.
Layout sprite()
{
    // The colour takes the room of a single float, so the texture coordinate starts at 12 + 4 = 16
    // and the stride is 24. In the float vector the colour travels as raw bits.
    return {{element(0, DeclType::Float3, DeclUsage::Position), element(12, DeclType::Color, DeclUsage::Color),
             element(16, DeclType::Float2, DeclUsage::TexCoord), VertexElement::end()},
            24};
}

// Two sets of texture coordinates: the second starts at byte 20 with usage index 1, making seven
// floats or 28 bytes a vertex.
Layout waterMesh()
{
    return {{element(0, DeclType::Float3, DeclUsage::Position), element(12, DeclType::Float2, DeclUsage::TexCoord),
             element(20, DeclType::Float2, DeclUsage::TexCoord, 1), VertexElement::end()},
            28};
}

// Two triangles from (x0, y0) at the top left to (x1, y1) in clip space, clockwise on the screen;
// after each position come the floats `rest` gives for the corner's u, v (0, 0 at the top left).
std::vector<float> quad(float x0, float y0, float x1, float y1, float z, const std::function<std::vector<float>(float, float)>& rest)
{
    // The two triangles share the diagonal from (0, 0) to (1, 1). The order of the corners sets
    // the winding, so reordering them could get the quad culled.
    const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    std::vector<float> out;
    for (const auto& c : corners) {
        // Interpolates from the first corner to the second: with y0 = 1 and y1 = -1, a corner with
        // v = 1 lands at y = -1, the bottom of the screen.
        out.insert(out.end(), {x0 + (x1 - x0) * c[0], y0 + (y1 - y0) * c[1], z});
        const auto more = rest(c[0], c[1]);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// The default `rest` yields u, v and so fits positionUv. Other layouts need their own: whatever it
// returns must fill the stride exactly after the 12 bytes of position.
std::vector<float> fullQuad(const std::function<std::vector<float>(float, float)>& rest = [](float u, float v) {
    return std::vector<float>{u, v};
})
{
    // Depth 0.5 lies in the middle of the range, clear of both clip planes.
    return quad(-1, 1, 1, -1, 0.5f, rest);
}

// Channels are not masked, so each must be 0 to 255; a larger one would spill into the channel
// above it. The casts come before the shifts because 255 << 24 does not fit a signed int.
uint32_t argb(int a, int r, int g, int b)
{
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}
using test::blue;
using test::green;
using test::red;

// 64 x 64 texels, each different: red across, green down, blue in 8-texel checks.
std::vector<uint32_t> patternTexels()
{
    std::vector<uint32_t> texels;
    // Red and green run from 0 to 63 * 4 = 252, so together they identify the column and row of a
    // texel. Blue is 32 in the check at (0, 0) and 255 in the one beside it, at (8, 0).
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels.push_back(argb(255, x * 4, y * 4, (x / 8 + y / 8) % 2 ? 255 : 32));
    return texels;
}

// Shared steps of the pixel tests: load or make an effect, set its parameters, begin a target,
// draw, then finish to read the pixels back. GoogleTest builds a new fixture for each test, so one
// test's textures and effects do not reach the next.
class EffectProgramsPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The bundled effects, beside the textures some tests add.
        const std::filesystem::path bundled = std::filesystem::path(std::getenv("VX_SOURCE_DIR")) / "data" / "effects";
        // Copies the files that lie directly in the folder and creates the destination. Without
        // the recursive option sub-folders are left out, and a failure throws.
        std::filesystem::copy(bundled, data.path() / "effects");
    }

    // The effect of a bundled file with the named technique (or its first valid one) set.
    std::shared_ptr<DeviceEffect> load(const std::string& name, const std::string& technique = "")
    {
        // Serves twice: it opens the effect file itself, and it is handed to createEffect to find
        // the files that one includes.
        IncludeLoader files;
        std::string text, errors;
        std::shared_ptr<DeviceEffect> effect;
        // EXPECT is used because ASSERT needs a function that returns void. After a failed compile
        // the null effect passes through prepare to the caller, which is why most tests follow a
        // load with ASSERT_TRUE.
        EXPECT_TRUE(files.open(name + ".fx", text)) << name;
        EXPECT_EQ(device().createEffect(name, text, &files, effect, errors), GraphicsResult::Ok) << errors;
        return prepare(effect, technique);
    }
    // The effect of source text, as load.
    std::shared_ptr<DeviceEffect> make(const std::string& source, const std::string& technique = "")
    {
        std::string errors;
        std::shared_ptr<DeviceEffect> effect;
        // No include loader is passed, so the source text has to be complete in itself.
        EXPECT_EQ(device().createEffect("inline", source, nullptr, effect, errors), GraphicsResult::Ok) << errors;
        return prepare(effect, technique);
    }
    // Picks and sets the technique for load and make. With an empty name it asks the effect for
    // the first valid technique, starting from an empty handle; with a name it takes that one
    // without looking for a substitute.
    std::shared_ptr<DeviceEffect> prepare(std::shared_ptr<DeviceEffect> effect, const std::string& technique)
    {
        // The failed compile has already been reported by the caller, so this only avoids using a
        // null pointer.
        if (!effect)
            return nullptr;
        platform::EffectHandle t = technique.empty() ? platform::EffectHandle{} : effect->techniqueByName(technique);
        if (technique.empty()) {
            EXPECT_EQ(effect->findNextValidTechnique({}, t), GraphicsResult::Ok);
        }
        // An empty handle is reported together with the name that was asked for.
        EXPECT_TRUE(t) << technique;
        EXPECT_EQ(effect->setTechnique(t), GraphicsResult::Ok);
        return effect;
    }

    // Like the three setters after it, this looks the parameter up by name on each call and puts
    // the name in the failure message. A failure does not stop the test, so a wrong pixel later
    // may follow from a parameter reported here.
    void setMatrix(DeviceEffect& effect, const char* name, const Float4x4& value)
    {
        EXPECT_EQ(effect.setMatrix(effect.parameterByName(name), value), GraphicsResult::Ok) << name;
    }
    void setVector(DeviceEffect& effect, const char* name, const Float4& value)
    {
        EXPECT_EQ(effect.setVector(effect.parameterByName(name), value), GraphicsResult::Ok) << name;
    }
    void setFloat(DeviceEffect& effect, const char* name, float value)
    {
        EXPECT_EQ(effect.setFloat(effect.parameterByName(name), value), GraphicsResult::Ok) << name;
    }
    // The handle is found first and the shared pointer is then moved on, so a caller can pass a
    // temporary texture straight in.
    void setTexture(DeviceEffect& effect, const char* name, std::shared_ptr<DeviceTexture> value)
    {
        EXPECT_EQ(effect.setTexture(effect.parameterByName(name), std::move(value)), GraphicsResult::Ok) << name;
    }

    // A managed A8R8G8B8 texture of the texels, rows from the top.
    std::shared_ptr<DeviceTexture> texture(int width, int height, const std::vector<uint32_t>& texels)
    {
        std::shared_ptr<DeviceTexture> t;
        platform::LockedRect locked;
        // The order matters: the lock is tried only once creation has succeeded, so `t` is not
        // used while null. Either failure returns null rather than a half-filled texture.
        if (device().createTexture(width, height, 1, 0, platform::PixelFormat::A8R8G8B8, platform::Pool::Managed, t) !=
                GraphicsResult::Ok ||
            t->lockRect(0, locked, 0) != GraphicsResult::Ok)
            return nullptr;
        // Rows are copied one at a time because the pitch may be wider than width * 4 bytes. In a
        // 2 x 2 texture, row 1 reads from texel 2 and writes at byte `pitch`. `texels` must hold
        // at least width * height entries.
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + row * locked.pitch, texels.data() + row * width, width * 4u);
        t->unlockRect(0);
        return t;
    }

    // Every pass of the effect over the vertices (a triangle list) into the current target.
    void draw(DeviceEffect& effect, const Layout& layout, const std::vector<float>& vertices)
    {
        // In bytes, as both the upload and the triangle count below need it.
        const uint32_t length = static_cast<uint32_t>(vertices.size() * sizeof(float));
        const auto uploaded =
            test::UploadedVertices::upload(device(), vertices.data(), length, layout.elements, layout.stride);
        // The ASSERTs in here leave only draw, not the test that called it. The test goes on and
        // reads whatever the target then holds.
        ASSERT_TRUE(uploaded.bind(device()));
        uint32_t passes = 0;
        ASSERT_EQ(device().beginScene(), GraphicsResult::Ok);
        // Fills in `passes`, so it has to come before the loop. The calls nest: scene, effect,
        // pass, each closed in the reverse order.
        ASSERT_EQ(effect.begin(passes), GraphicsResult::Ok);
        for (uint32_t pass = 0; pass < passes; ++pass) {
            ASSERT_EQ(effect.beginPass(pass), GraphicsResult::Ok);
            // Bytes to vertices to triangles: a default full quad is 6 vertices of 20 bytes, and
            // 120 / 20 / 3 = 2 triangles.
            EXPECT_EQ(device().drawPrimitive(platform::PrimitiveType::TriangleList, 0, length / layout.stride / 3),
                      GraphicsResult::Ok);
            effect.endPass();
        }
        effect.end();
        ASSERT_EQ(device().endScene(), GraphicsResult::Ok);
    }

    // Reads the target back and saves the picture before any check, so that a failing test still
    // leaves an image to look at. The suffix tells apart the pictures of a test that draws more
    // than one.
    Image finish(const std::shared_ptr<DeviceTexture>& target, const std::string& suffix = "")
    {
        Image picture = readTarget(target);
        savePicture(picture, suffix);
        EXPECT_EQ(picture.width, size);
        // A picture of the wrong width has already failed the expectation above. The replacement
        // of the right size lets the caller index pixels up to 63 without going out of range.
        if (picture.width != size)
            picture = Image(size, size);
        return picture;
    }

    // Holds the effects copied in by SetUp and the textures that the water test writes.
    test::DataFolder data;
};

// World x window x screen as the window visuals hand it: here the quad from -1 to 1 moved by half
// a pixel up and left, so that it covers whole pixels and one texel lands on one pixel.
Float4x4 onWholePixels()
{
    // Row 3 holds the translation. Clip space is 2 units wide over 64 pixels, so one pixel is 2 /
    // 64 and half a pixel 1 / 64. Up is positive y, hence the opposite signs.
    Float4x4 m = Float4x4::identity();
    m.at(3, 0) = -1.0f / size;
    m.at(3, 1) = 1.0f / size;
    return m;
}

TEST_F(EffectProgramsPixelTest, EveryBundledFileCompilesWithAValidTechnique)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path() / "effects")) {
        if (entry.path().extension() != ".fx")
            continue;
        ++files;
        // load already reports compile errors and a missing technique; this adds which file it
        // was.
        EXPECT_TRUE(load(entry.path().stem().string())) << entry.path();
    }
    // Without a lower bound an empty or wrongly copied folder would pass, as the loop would then
    // check nothing.
    EXPECT_GE(files, 20);
}

TEST_F(EffectProgramsPixelTest, UiColorGivesItsColourTimesAlpha)
{
    auto effect = load("uicolor");
    ASSERT_TRUE(effect);
    setMatrix(*effect, "WorldMat", Float4x4::identity());
    // The alpha that counts is 0.8 * 0.5 = 0.4, so over black the colour becomes 255 * 0.4 = 102,
    // 127.5 * 0.4 = 51 and 63.75 * 0.4 = 25.5.
    setVector(*effect, "color", {1.0f, 0.5f, 0.25f, 0.8f});
    setFloat(*effect, "Alpha", 0.5f);
    auto target = beginTarget(size, size, 0xff000000);
    draw(*effect, positionUv(), fullQuad());
    const Image picture = finish(target);
    // Blended at 0.4 over black; the coverage adds up to opaque over an opaque target.
    EXPECT_TRUE(colourNear(picture.at(32, 32), argb(255, 102, 51, 26), 2)) << std::hex << picture.at(32, 32);
    // Opposite corners must match exactly: the fill is even, with no gradient across the quad.
    EXPECT_EQ(picture.at(0, 0), picture.at(63, 63));
}

TEST_F(EffectProgramsPixelTest, UiTextureShowsItsTexelsOneToOneAndScrollsThem)
{
    const auto texels = patternTexels();
    // Time 0 checks the plain one-to-one mapping, so a failure at 0.5 alone points to the
    // scrolling.
    for (float time : {0.0f, 0.5f}) {
        SCOPED_TRACE(time);
        auto effect = load("uitexture");
        ASSERT_TRUE(effect);
        setMatrix(*effect, "WorldMat", onWholePixels());
        setTexture(*effect, "tex0", texture(size, size, texels));
        const float speed[2] = {0.25f, 0.125f};
        EXPECT_EQ(effect->setFloatArray(effect->parameterByName("scrollSpeed"), speed, 2), GraphicsResult::Ok);
        setFloat(*effect, "Time", time);
        auto target = beginTarget(size, size, 0xff000000);
        draw(*effect, positionUv(), fullQuad());
        const Image picture = finish(target, time == 0 ? "still" : "scrolled");
        // scrollSpeed x Time texture sizes: 8 texels across and 4 down at half a second.
        const int dx = static_cast<int>(speed[0] * time * size), dy = static_cast<int>(speed[1] * time * size);
        // `wrong` goes up only on a mismatch, because && skips the increment for a good pixel.
        // Only the first three are printed, though the rest are still counted. The expected texel
        // wraps at the edge: with dx = 8, pixel 60 shows texel 68 % 64 = 4.
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (!colourNear(picture.at(x, y), texels[static_cast<size_t>((y + dy) % size * size + (x + dx) % size)], 1) &&
                    wrong++ < 3)
                    ADD_FAILURE() << x << ", " << y << std::hex << " " << picture.at(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(EffectProgramsPixelTest, UiTextureDisabledIsGreyAndDarker)
{
    const auto texels = patternTexels();
    auto effect = load("uitexturedisabled");
    ASSERT_TRUE(effect);
    setMatrix(*effect, "WorldMat", onWholePixels());
    setTexture(*effect, "tex0", texture(size, size, texels));
    auto target = beginTarget(size, size, 0xff000000);
    draw(*effect, positionUv(), fullQuad());
    const Image picture = finish(target);
    // Takes the middle of each 8-texel check, away from the edges where blue jumps between 32 and
    // 255.
    for (int y = 4; y < size; y += 8)
        for (int x = 4; x < size; x += 8) {
            const uint32_t p = picture.at(x, y), source = texels[static_cast<size_t>(y * size + x)];
            // Equal channels, within rounding, are what makes the result grey.
            EXPECT_NEAR(red(p), green(p), 1) << x << ", " << y;
            EXPECT_NEAR(red(p), blue(p), 1) << x << ", " << y;
            EXPECT_LT(red(p), std::max({red(source), green(source), blue(source)})) << x << ", " << y;
            // The grey may not exceed the weighted brightness of the source; the + 1 turns "less
            // than" into "at most" for whole numbers. Texel (4, 4) is (16, 16, 32), which weighs
            // 17824 / 1000 = 17, so red may be 17 at most.
            EXPECT_LT(red(p), (red(source) * 299 + green(source) * 587 + blue(source) * 114) / 1000 + 1);
        }
}

TEST_F(EffectProgramsPixelTest, DiffuseIsLitByTheLightAndScaledByTheDye)
{
    // A mesh quad facing the eye (normal towards -z), the light travelling along +z onto it.
    const auto vertices = fullQuad([](float u, float v) { return std::vector<float>{0, 0, -1, u, v}; });
    // Draws the quad with a newly loaded effect on each call and returns the centre pixel, so no
    // parameter carries over between the three shades.
    auto shade = [&](Float4 light, float dye) {
        auto effect = load("diffuse");
        // With identity matrices the vertex positions are already clip space, and the normals and
        // texture coordinates go in unchanged.
        for (const char* m : {"WorldViewProjMat", "InvTransposeWorld", "TexMat"})
            setMatrix(*effect, m, Float4x4::identity());
        setVector(*effect, "Light", light);
        setVector(*effect, "dye", {dye, dye, dye, 1});
        // Four equal texels keep filtering out of the result, leaving just light and dye to change
        // the colour.
        setTexture(*effect, "tex0", texture(2, 2, std::vector<uint32_t>(4, argb(255, 200, 120, 40))));
        auto target = beginTarget(size, size, 0xff000000);
        draw(*effect, mesh(), vertices);
        // The light's direction goes into the name because the lit and the turned-away pictures
        // both use dye 1.
        return finish(target, std::to_string(dye) + (light.z > 0 ? "" : "_behind")).at(32, 32);
    };
    // Head-on light with dye 1 must give the texture's own colour, and dye 0.5 half of it: 200,
    // 120, 40 becomes 100, 60, 20.
    const uint32_t full = shade({0, 0, 1, 0}, 1.0f), half = shade({0, 0, 1, 0}, 0.5f), away = shade({0, 0, -1, 0}, 1.0f);
    EXPECT_TRUE(colourNear(full, argb(255, 200, 120, 40), 1)) << std::hex << full;
    EXPECT_TRUE(colourNear(half, argb(255, 100, 60, 20), 2)) << std::hex << half;
    // Two bounds rather than an exact colour: a surface facing away keeps some light, but less
    // than half of the full value.
    EXPECT_LT(red(away), red(full) / 2) << "turned away from the light";
    EXPECT_GT(red(away), 0) << "but not black";
}

TEST_F(EffectProgramsPixelTest, ParticleAdditiveAddsOntoTheClearedColour)
{
    const uint32_t vertexColour = argb(255, 128, 64, 32);
    // The colour's bits are put into a float unchanged; converting the value would destroy them.
    // This word has all exponent bits set and is a NaN as a float, so it may be copied but not
    // calculated with. quad does arithmetic on positions only.
    const auto vertices = fullQuad([&](float u, float v) { return std::vector<float>{std::bit_cast<float>(vertexColour), u, v}; });
    for (const char* name : {"particleadditive", "particle"}) {
        auto effect = load(name);
        ASSERT_TRUE(effect);
        setMatrix(*effect, "WorldViewProjMat", Float4x4::identity());
        setTexture(*effect, "tex0", texture(2, 2, std::vector<uint32_t>(4, argb(255, 255, 255, 255))));
        // The background is not black, so that adding and covering give different results.
        auto target = beginTarget(size, size, argb(255, 32, 64, 96));
        draw(*effect, sprite(), vertices);
        const uint32_t p = finish(target, name).at(32, 32);
        // Additive: 32 + 128 = 160, 64 + 64 = 128 and 96 + 32 = 128. The plain particle, being
        // opaque, replaces the background with its own colour.
        if (std::string(name) == "particleadditive")
            EXPECT_TRUE(colourNear(p, argb(255, 160, 128, 128), 2)) << std::hex << p;
        else
            EXPECT_TRUE(colourNear(p, argb(255, 128, 64, 32), 2)) << std::hex << p;
    }
}

TEST_F(EffectProgramsPixelTest, BloomSpreadsABrightTexelIntoABlurThatFallsOffWithDistance)
{
    std::vector<uint32_t> glow(size * size, 0xff000000);
    // One white texel at (32, 32) on black, so the blurred picture shows the shape of the kernel
    // itself.
    glow[32 * size + 32] = 0xffffffff;
    auto source = texture(size, size, glow);
    std::shared_ptr<DeviceTexture> across, blurred;
    // Both techniques come from one file but are loaded as two effects, so each keeps its own
    // technique and its own tex0.
    auto bloomX = load("bloom", "BloomX");
    auto bloomY = load("bloom", "BloomY");
    ASSERT_TRUE(bloomX && bloomY);
    setTexture(*bloomX, "tex0", source);
    across = beginTarget(size, size, 0xff000000);
    draw(*bloomX, positionUv(), fullQuad());
    finish(across, "across");
    // The second pass reads what the first one drew. The order of the two steps must stay: BloomX
    // fills `across` before BloomY uses it.
    setTexture(*bloomY, "tex0", across);
    blurred = beginTarget(size, size, 0xff000000);
    draw(*bloomY, positionUv(), fullQuad());
    const Image picture = finish(blurred);

    const int centre = red(picture.at(32, 32));
    EXPECT_GT(centre, 0);
    for (int d = 1; d <= 6; ++d) {
        SCOPED_TRACE(d);
        // Even on every side, and lower further out, straight and diagonally.
        const int right = red(picture.at(32 + d, 32));
        // One step of tolerance, since each pass rounds to 8 bits.
        EXPECT_NEAR(red(picture.at(32 - d, 32)), right, 1);
        EXPECT_NEAR(red(picture.at(32, 32 + d)), right, 1);
        EXPECT_NEAR(red(picture.at(32, 32 - d)), right, 1);
        // Equality is allowed because neighbouring weights can round to the same 8-bit value far
        // from the centre.
        EXPECT_LE(right, red(picture.at(32 + d - 1, 32)));
        EXPECT_LE(red(picture.at(32 + d, 32 + d)), red(picture.at(32 + d - 1, 32 + d - 1)));
    }
    // The loop alone would also accept a flat blur; this asks for a real drop two pixels out.
    EXPECT_LT(red(picture.at(34, 32)), centre);
    // Eight pixels away the target must still hold exactly the clear colour.
    EXPECT_EQ(picture.at(32 + 8, 32), 0xff000000u) << "nothing beyond the kernel";
    EXPECT_EQ(picture.at(5, 5), 0xff000000u);
}

TEST_F(EffectProgramsPixelTest, CombineAddsTheGlowOntoTheSceneInTheTargetAndKeepsItsAlpha)
{
    auto scene = patternTexels();
    // A scene pixel that is not opaque, where the glow falls.
    scene[40 * size + 8] = (scene[40 * size + 8] & 0x00ffffffu) | 0x80000000u;
    std::vector<uint32_t> glow(32 * 32, 0xff000000);
    // The scene copied into the target texel for texel, then the glow added by combine.
    auto copy = make("texture tex0 point clamp;\n"
                     "technique T { pass P { vertex = v; fragment = f; depthTest = false; cull = none; } }\n"
                     "glsl v\nlayout(location = POSITION) in vec3 position;\n"
                     "layout(location = TEXCOORD0) in vec2 uv;\nout vec2 texCoord;\n"
                     "void main() { gl_Position = vec4(position, 1.0); texCoord = uv; }\nendglsl\n"
                     "glsl f\nin vec2 texCoord;\nout vec4 c;\n"
                     "void main() { c = texture(tex0, texCoord + 0.5 / vec2(textureSize(tex0, 0))); }\nendglsl\n");
    ASSERT_TRUE(copy);
    // In these tests pixel p samples at p / 64, a texel's edge, so the copy shader adds half a
    // texel to reach its centre.
    setTexture(*copy, "tex0", texture(size, size, scene));
    // Copies the scene first and then draws the effect into the same target. The effect is given
    // the glow and the target's size but not the scene, so it can only add to what is there.
    auto combine = [&](const std::vector<uint32_t>& glowTexels, const std::string& suffix) {
        auto effect = load("combine", "T0");
        setTexture(*effect, "tex0", texture(32, 32, glowTexels));
        setVector(*effect, "targetSize", {static_cast<float>(size), static_cast<float>(size), 0.0f, 0.0f});
        auto target = beginTarget(size, size, 0xff000000);
        draw(*copy, positionUv(), fullQuad());
        draw(*effect, positionUv(), fullQuad());
        return finish(target, suffix);
    };
    const Image plain = combine(glow, "noglow");
    // An exact match, alpha included: a black glow, though opaque itself, must change neither the
    // colours nor the 0x80 alpha.
    EXPECT_EQ(plain.pixels, scene);
    // A glow over the left half of the smaller glow image adds to the left half of the scene.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            glow[static_cast<size_t>(y * 32 + x)] = argb(255, 0, 0, 64);
    const Image glowing = combine(glow, "glow");
    // Adding 64 to the whole word raises only blue, since blue is 32 at this pixel and 32 + 64 =
    // 96 does not carry into green. The 16 lit glow columns cover pixels 0 to 31, so pixel 8 lies
    // well inside and pixel 56, checked next, well outside.
    EXPECT_TRUE(colourNear(glowing.at(8, 40), scene[40 * size + 8] + 64, 1)) << std::hex << glowing.at(8, 40);
    EXPECT_EQ(glowing.at(56, 40), scene[40 * size + 56]);
}

TEST_F(EffectProgramsPixelTest, TerrainProjPlacesItsTextureWhereTexMatMapsXAndZ)
{
    // The ground: world x and z from 0 to 1 onto the whole target, x across and z down.
    Float4x4 viewProj{};
    // A point goes to clip x = 2x - 1 and y = 1 - 2z, with depth 0.5 and w 1. The row for world y
    // stays zero, so height has no effect. For x = 0.375 this gives -0.25, which is (-0.25 + 1) /
    // 2 * 64 = pixel 24.
    viewProj.at(0, 0) = 2;
    viewProj.at(2, 1) = -2;
    viewProj.at(3, 0) = -1;
    viewProj.at(3, 1) = 1;
    viewProj.at(3, 2) = 0.5f;
    viewProj.at(3, 3) = 1;
    // The texture over x and z from 0.25 to 0.75 (u = 2x - 0.5, v = 2z - 0.5).
    Float4x4 texMat{};
    // v comes out in the third component, not the second, because the ground lies in x and z. At x
    // = 0.375, u is 0.25, the centre of the first of two texels; at 0.625 it is 0.75, the centre
    // of the second.
    texMat.at(0, 0) = 2;
    texMat.at(2, 2) = 2;
    texMat.at(3, 0) = -0.5f;
    texMat.at(3, 2) = -0.5f;
    texMat.at(3, 3) = 1;
    const uint32_t texels[4] = {argb(255, 255, 0, 0), argb(255, 0, 255, 0), argb(255, 0, 0, 255), argb(255, 255, 255, 255)};
    std::vector<float> ground;
    // The same corner order as in quad, used here for world x and z at height 0. Since the matrix
    // turns growing z into down, the triangles keep the same winding on the screen.
    const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners)
        ground.insert(ground.end(), {c[0], 0.0f, c[1]});
    // No texture coordinates in the vertices: the effect has to derive them from the position
    // through TexMat.
    const Layout positions{{element(0, DeclType::Float3, DeclUsage::Position), VertexElement::end()}, 12};

    auto effect = load("terrainproj");
    ASSERT_TRUE(effect);
    setMatrix(*effect, "WorldMat", Float4x4::identity());
    setMatrix(*effect, "WorldViewProjMat", viewProj);
    setMatrix(*effect, "TexMat", texMat);
    // The two pointers are taken as a range, so the vector holds the four texels.
    setTexture(*effect, "tex0", texture(2, 2, {texels, texels + 4}));
    auto target = beginTarget(size, size, 0xff000000);
    draw(*effect, positions, ground);
    const Image picture = finish(target);
    // Texel centres at x, z = 0.375 and 0.625: pixels 24 and 40.
    EXPECT_EQ(picture.at(24, 24), texels[0]);
    EXPECT_EQ(picture.at(40, 24), texels[1]);
    EXPECT_EQ(picture.at(24, 40), texels[2]);
    EXPECT_EQ(picture.at(40, 40), texels[3]);
}

TEST_F(EffectProgramsPixelTest, Player2InkPaintsThePlayerColoursByTheMask)
{
    // Mask columns: red, green, none, both.
    const std::vector<uint32_t> mask = {argb(255, 255, 0, 0), argb(255, 0, 255, 0), argb(255, 0, 0, 0), argb(255, 255, 255, 0)};
    auto effect = load("player2ink");
    ASSERT_TRUE(effect);
    for (const char* m : {"WorldViewProjMat", "InvTransposeWorld", "TexMat"})
        setMatrix(*effect, m, Float4x4::identity());
    setVector(*effect, "Light", {0, 0, 1, 0});
    // The two colours differ in each channel, so a swap of the players would show.
    setVector(*effect, "PlayerColor0", {1.0f, 0.8f, 0.0f, 1});
    setVector(*effect, "PlayerColor1", {0.2f, 0.4f, 1.0f, 1});
    // An even grey of 200 scales the ink: a colour part of 0.4 must come out as 80.
    setTexture(*effect, "tex0", texture(2, 2, std::vector<uint32_t>(4, argb(255, 200, 200, 200))));
    setTexture(*effect, "maskTex", texture(4, 1, mask));
    auto target = beginTarget(size, size, 0xff000000);
    draw(*effect, mesh(), fullQuad([](float u, float v) { return std::vector<float>{0, 0, -1, u, v}; }));
    const Image picture = finish(target);
    // Pixel 8 + 16 k samples the centre of mask texel k.
    EXPECT_TRUE(colourNear(picture.at(8, 32), argb(255, 40, 80, 200), 1)) << std::hex << picture.at(8, 32);
    // Green selects PlayerColor0: 1, 0.8 and 0 times 200 give 200, 160, 0.
    EXPECT_TRUE(colourNear(picture.at(24, 32), argb(255, 200, 160, 0), 1)) << std::hex << picture.at(24, 32);
    // Without mask the texture keeps its own colour.
    EXPECT_TRUE(colourNear(picture.at(40, 32), argb(255, 200, 200, 200), 1)) << std::hex << picture.at(40, 32);
    // With both masks full the two colours are averaged: (1 + 0.2) / 2 * 200 = 120, (0.8 + 0.4) /
    // 2 * 200 = 120 and (0 + 1) / 2 * 200 = 100.
    EXPECT_TRUE(colourNear(picture.at(56, 32), argb(255, 120, 120, 100), 1)) << std::hex << picture.at(56, 32);
}

TEST_F(EffectProgramsPixelTest, TheWaterMaterialAttachesAndMovesAsItsParametersAdvance)
{
    // A picture to move and two wavy normal maps.
    std::vector<uint32_t> water = patternTexels(), waves(size * size), bigWaves(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The step is an eighth of pi, so a wave takes 16 texels and four whole waves fit the
            // 64, letting the map repeat without a seam. The values stay between 28 and 228,
            // within a byte.
            const int nx = static_cast<int>(128 + 100 * std::sin(x * 0.3926991f)), ny = static_cast<int>(128 + 100 * std::cos(y * 0.3926991f));
            waves[static_cast<size_t>(y * size + x)] = argb(255, nx, ny, 220);
            bigWaves[static_cast<size_t>(y * size + x)] = argb(255, ny, nx, 220);
        }
    // The files have to exist before attach below, as the material is given only their names.
    data.write("textures/water.bmp", test::encodeImage(test::ImageFormat::Bmp, size, size, water));
    data.write("textures/waternormals.tga", test::encodeImage(test::ImageFormat::Tga, size, size, waves));
    data.write("textures/wbignormals.tga", test::encodeImage(test::ImageFormat::Tga, size, size, bigWaves));

    // As the built-in water mesh makes it.
    Material material;
    material.effectName = "water";
    material.setParam(std::make_shared<TextureParam>("tex0", "water.bmp"));
    material.setParam(std::make_shared<TextureParam>("tex1", "waternormals.tga"));
    material.setParam(std::make_shared<TextureParam>("tex2", "wbignormals.tga"));
    // These four offsets are what the later advance call is expected to move; nothing else in the
    // material changes between the two pictures.
    material.addMorphParam(std::make_shared<MorphFloatParam>("xoffset", 0.0f, 2.0f, 0.01f));
    material.addMorphParam(std::make_shared<MorphFloatParam>("yoffset", 0.0f, 2.0f, 0.003f));
    material.addMorphParam(std::make_shared<MorphFloatParam>("xoffset1", 0.0f, 2.0f, 0.003f));
    material.addMorphParam(std::make_shared<MorphFloatParam>("yoffset1", 0.0f, 2.0f, -0.1f));
    ASSERT_TRUE(material.attach()) << trace();
    // Success alone is not taken as enough: the log must also be free of the word "unable".
    EXPECT_EQ(trace().find("unable"), std::string::npos) << trace();
    // Taken after attach, and used only while `material` is alive.
    DeviceEffect& effect = *material.d3dEffect();
    setMatrix(effect, "WorldViewProjMat", Float4x4::identity());
    setVector(effect, "Light", {0, -1, 0, 0});
    // The second coordinate set runs to 4, so what is sampled with it repeats four times across
    // the quad.
    const auto vertices = fullQuad([](float u, float v) { return std::vector<float>{u, v, u * 4, v * 4}; });

    auto target = beginTarget(size, size, 0xff000000);
    draw(effect, waterMesh(), vertices);
    const Image before = finish(target, "before");
    material.advance(1.0f);
    // A new target for the second picture, so nothing of the first shows through.
    target = beginTarget(size, size, 0xff000000);
    draw(effect, waterMesh(), vertices);
    const Image after = finish(target, "after");

    int changed = 0;
    // Each comparison adds 0 or 1; differences of up to 4 count as unchanged, so rounding is not
    // mistaken for movement.
    for (size_t i = 0; i < before.pixels.size(); ++i)
        changed += !colourNear(before.pixels[i], after.pixels[i], 4);
    // More than 1024 of the 4096 pixels have to differ.
    EXPECT_GT(changed, size * size / 4) << "the waves moved the water";
    EXPECT_NE(before.at(32, 32), 0xff000000u) << "something is drawn";
}

// The render states of the effect format on a flat-colour quad: "color" at depth "depth".
std::string flatEffect(const std::string& techniques)
{
    // The techniques go between the parameters and the shader blocks, and refer to the blocks by
    // name: `v` for the vertex stage, `f` or `holes` for the fragment stage.
    return "float4 color;\nfloat depth;\n" + techniques +
        "glsl v\n"
        "layout(location = POSITION) in vec3 position;\n"
        "void main() { gl_Position = vec4(position.xy, position.z + depth, 1.0); }\n"
        "endglsl\n"
        "glsl f\n"
        "out vec4 c;\n"
        "void main() { c = color; }\n"
        "endglsl\n"
        "glsl holes\n"
        "out vec4 c;\n"
        // An alpha test: below alpha 0.5 the left half of the target is cut away.
        "void main() { if (color.a < 0.5 && gl_FragCoord.x < 32.0) discard; c = vec4(color.rgb, 1.0); }\n"
        "endglsl\n";
}

// Draws plain rectangles whose colour and depth are effect parameters, so that a technique's
// render states alone decide what differs between the layers.
class EffectStatesPixelTest : public EffectProgramsPixelTest {
protected:
    // The vertices (positions) in the colour, "depth" added to their z.
    void fill(DeviceEffect& effect, Float4 colour, float depth, const std::vector<float>& positions)
    {
        // Both parameters are set on each call, so one effect can draw several layers in different
        // colours.
        setVector(effect, "color", colour);
        setFloat(effect, "depth", depth);
        draw(effect, Layout{{element(0, DeclType::Float3, DeclUsage::Position), VertexElement::end()}, 12}, positions);
    }
    // By default it covers the whole target; otherwise (x0, y0) is the top left and (x1, y1) the
    // bottom right in clip space.
    void fill(DeviceEffect& effect, Float4 colour, float depth, float x0 = -1, float y0 = 1, float x1 = 1, float y1 = -1)
    {
        // The quad lies at z = 0, so `depth` is the final depth. `rest` adds nothing, which keeps
        // a vertex at the 12 bytes of the layout above.
        fill(effect, colour, depth, quad(x0, y0, x1, y1, 0.0f, [](float, float) { return std::vector<float>{}; }));
    }
};

TEST_F(EffectStatesPixelTest, DepthBiasMovesLayersTowardsOrAwayFromTheEye)
{
    // The techniques differ only in their bias, so the same depths sort differently depending on
    // which one draws.
    const std::string source = flatEffect(
        "technique Plain { pass P { vertex = v; fragment = f; } }\n"
        "technique Nearer { pass P { vertex = v; fragment = f; depthBias = -0.004; } }\n"
        "technique Farther { pass P { vertex = v; fragment = f; depthBias = 0.004; } }\n");
    auto plain = make(source, "Plain"), nearer = make(source, "Nearer"), farther = make(source, "Farther");
    ASSERT_TRUE(plain && nearer && farther);
    auto target = beginTarget(size, size, 0xff000000);
    fill(*plain, {1, 0, 0, 1}, 0.5f);
    // Green a little behind the red: pulled in front on the left only.
    fill(*nearer, {0, 1, 0, 1}, 0.502f, -1, 1, 0, 0);
    // The same depth without a bias: 0.502 stays behind the red 0.5, so this quarter must remain
    // red. On the left the bias makes it 0.502 - 0.004 = 0.498, in front.
    fill(*plain, {0, 1, 0, 1}, 0.502f, 0, 1, 1, 0);
    // Blue level with the red, pushed behind it.
    fill(*farther, {0, 0, 1, 1}, 0.5f, -1, 0, 1, -1);
    // The blue ended up at 0.5 + 0.004 = 0.504, so the lower half must still be red.
    const Image picture = finish(target);
    EXPECT_EQ(picture.at(16, 16), 0xff00ff00u);
    EXPECT_EQ(picture.at(48, 16), 0xffff0000u);
    EXPECT_EQ(picture.at(32, 48), 0xffff0000u);
}

TEST_F(EffectStatesPixelTest, SlopeDepthBiasFollowsTheSlopeOfTheLayer)
{
    // A layer whose depth grows across the target (0.3 to 0.7, 0.00625 a pixel), its copy drawn
    // 0.003 behind it: only the slope-scaled bias brings the copy in front.
    const std::string source = flatEffect(
        "technique Plain { pass P { vertex = v; fragment = f; } }\n"
        "technique Sloped { pass P { vertex = v; fragment = f; slopeDepthBias = -1; } }\n");
    auto plain = make(source, "Plain"), sloped = make(source, "Sloped");
    ASSERT_TRUE(plain && sloped);
    // z from -0.2 on the left to 0.2 on the right, to which "depth" is added.
    auto slopedQuad = [](float y0, float y1) {
        // Positions only, like the quads of fill, but z follows x. y0 and y1 choose which half of
        // the target is covered.
        std::vector<float> v;
        const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners)
            v.insert(v.end(), {-1 + 2 * c[0], y0 + (y1 - y0) * c[1], -0.2f + 0.4f * c[0]});
        return v;
    };
    auto target = beginTarget(size, size, 0xff000000);
    fill(*plain, {1, 0, 0, 1}, 0.5f, slopedQuad(1, -1));
    // The bias is -1 times the slope of 0.00625 a pixel, which outweighs the 0.003 by which this
    // copy lies behind.
    fill(*sloped, {0, 1, 0, 1}, 0.503f, slopedQuad(1, 0));
    // The control: the same offset of 0.003 without the bias has to stay hidden behind the red.
    fill(*plain, {0, 0, 1, 1}, 0.503f, slopedQuad(0, -1));
    const Image picture = finish(target);
    EXPECT_EQ(picture.at(32, 16), 0xff00ff00u);
    EXPECT_EQ(picture.at(32, 48), 0xffff0000u);
}

TEST_F(EffectStatesPixelTest, ColorWriteKeepsTheChannelsItLeavesOut)
{
    const std::string source = flatEffect(
        "technique RedGreen { pass P { vertex = v; fragment = f; colorWrite = rg; depthTest = false; } }\n"
        "technique AlphaOnly { pass P { vertex = v; fragment = f; colorWrite = a; depthTest = false; } }\n"
        "technique Nothing { pass P { vertex = v; fragment = f; colorWrite = none; depthTest = false; } }\n");
    auto rg = make(source, "RedGreen"), a = make(source, "AlphaOnly"), nothing = make(source, "Nothing");
    ASSERT_TRUE(rg && a && nothing);
    // The starting channels differ from each other and from the white, alpha 0 layers, so a write
    // to a channel that should be left out is visible.
    auto target = beginTarget(size, size, argb(255, 16, 32, 48));
    fill(*rg, {1, 1, 1, 0}, 0.5f, -1, 1, 0, 0);
    fill(*a, {1, 1, 1, 0}, 0.5f, 0, 1, 1, 0);
    fill(*nothing, {1, 1, 1, 0}, 0.5f, -1, 0, 1, -1);
    const Image picture = finish(target);
    // Red and green are written, while blue keeps 48 and alpha keeps 255 in spite of the layer's
    // alpha of 0.
    EXPECT_EQ(picture.at(16, 16), argb(255, 255, 255, 48));
    // The reverse: the layer's alpha of 0 is written and the colour stays.
    EXPECT_EQ(picture.at(48, 16), argb(0, 16, 32, 48));
    EXPECT_EQ(picture.at(32, 48), argb(255, 16, 32, 48));
}

TEST_F(EffectStatesPixelTest, ModulateMultipliesTheTargetAndBlendAlphaBlendsAlphaApart)
{
    const std::string source = flatEffect(
        "technique Modulate { pass P { vertex = v; fragment = f; blend = modulate; depthTest = false; } }\n"
        "technique Alpha { pass P { vertex = v; fragment = f; blend = alpha; depthTest = false; } }\n"
        "technique AlphaOver { pass P { vertex = v; fragment = f; blend = alpha; blendAlpha = over; depthTest = false; } }\n");
    auto modulate = make(source, "Modulate"), alpha = make(source, "Alpha"), over = make(source, "AlphaOver");
    ASSERT_TRUE(modulate && alpha && over);
    // The target starts half transparent, because over an opaque one blending alpha apart could
    // not be told from a wrong colour factor as clearly.
    auto target = beginTarget(size, size, argb(128, 200, 100, 50));
    fill(*modulate, {0.5f, 1.0f, 0.0f, 1.0f}, 0.5f, -1, 1, 1, 0);
    fill(*alpha, {1, 1, 1, 0.5f}, 0.5f, -1, 0, 0, -1);
    fill(*over, {1, 1, 1, 0.5f}, 0.5f, 0, 0, 1, -1);
    const Image picture = finish(target);
    // Each channel is multiplied: 200 * 0.5 = 100, 100 * 1 = 100, 50 * 0 = 0, and alpha 128 * 1 =
    // 128.
    EXPECT_TRUE(colourNear(picture.at(32, 16), argb(128, 100, 100, 0), 1)) << std::hex << picture.at(32, 16);
    // Alpha alone: the coverage is blended by itself, 0.5 x 0.5 + 0.5 x 0.5.
    EXPECT_TRUE(colourNear(picture.at(16, 48), argb(128, 228, 178, 153), 1)) << std::hex << picture.at(16, 48);
    // Over: 0.5 + 0.5 x 0.5.
    EXPECT_TRUE(colourNear(picture.at(48, 48), argb(191, 228, 178, 153), 1)) << std::hex << picture.at(48, 48);
}

TEST_F(EffectStatesPixelTest, AlphaTestIsADiscardThatLeavesColourAndDepthAlone)
{
    const std::string source = flatEffect("technique Holes { pass P { vertex = v; fragment = holes; } }\n"
                                          "technique Plain { pass P { vertex = v; fragment = f; } }\n");
    auto holes = make(source, "Holes"), plain = make(source, "Plain");
    ASSERT_TRUE(holes && plain);
    auto target = beginTarget(size, size, 0xff000000);
    // Red in front with a low alpha: its left half is discarded, so blue behind shows there only.
    fill(*holes, {1, 0, 0, 0.25f}, 0.3f);
    // Drawn second and further away, so it passes only where the first layer left no depth behind.
    // Had the discarded half written depth 0.3, the left would stay black.
    fill(*plain, {0, 0, 1, 1}, 0.6f);
    const Image picture = finish(target);
    EXPECT_EQ(picture.at(16, 32), 0xff0000ffu);
    EXPECT_EQ(picture.at(48, 32), 0xffff0000u);
}

} // namespace effectProgramsPixelTest
} // namespace vx
