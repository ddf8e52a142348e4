#include "brask/Camera.h"
#include "graphics/Device.h"
#include "graphics/DrawableBase.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Lines.h"
#include "graphics/Renderer.h"
#include "graphics/materials/Effect.h"
#include "ui/Window.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"
#include "platform/Platform.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/UploadedVertices.h"
#include "support/ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace rendererPixelTest {

using platform::GraphicsResult;

// The stored picture of the whole frame.
constexpr const char* fixtures = "tests/graphics/desktop/fixtures/";
constexpr int frameWidth = 128;
constexpr int frameHeight = 96;

// A flat colour ("color") over triangles placed by WorldViewProjMat; the transparent form blends
// and writes no depth.
std::string flatEffect(bool transparent)
{
    return std::string("float4x4 WorldViewProjMat;\nfloat4 color;\n") +
        "technique T { pass P { vertex = v; fragment = f; cull = none; " +
        (transparent ? "blend = alpha; depthWrite = false; " : "") +
        "} }\n"
        "glsl v\n"
        "layout(location = POSITION) in vec3 position;\n"
        "void main() { gl_Position = WorldViewProjMat * vec4(position, 1.0); }\n"
        "endglsl\n"
        "glsl f\nout vec4 c;\nvoid main() { c = color; }\nendglsl\n";
}

// A material of one colour, opaque or not, glowing or not.
class ColourMaterial : public Effect {
public:
    ColourMaterial(std::string file, platform::Float4 colour, bool transparent = false, bool glowing = false)
        : file_(std::move(file)), colour_(colour), transparent_(transparent), glowing_(glowing)
    {
    }
    std::string effectName() const override { return file_; }
    bool setParameters() override
    {
        return d3dEffect()->setVector(d3dEffect()->parameterByName("color"), colour_) == GraphicsResult::Ok;
    }
    bool isTransparent() const override { return transparent_; }
    bool isGlowing() const override { return glowing_; }

private:
    std::string file_;
    platform::Float4 colour_;
    bool transparent_;
    bool glowing_;
};

// The clip-space x and y of a pixel edge of the frame.
float clipX(int x) { return 2.0f * static_cast<float>(x) / frameWidth - 1.0f; }
float clipY(int y) { return 1.0f - 2.0f * static_cast<float>(y) / frameHeight; }

// A scene rectangle: the unit square from (0, 0) to (1, 1), placed on its pixels by the world
// transform the renderer hands its effect.
class RectShape : public DrawableBase {
public:
    RectShape(platform::GraphicsDevice& device, Effect& material, int left, int top, int right, int bottom, float z)
        : device_(device), material_(material)
    {
        world.setRow(0, {clipX(right) - clipX(left), 0.0f, 0.0f});
        world.setRow(1, {0.0f, clipY(bottom) - clipY(top), 0.0f});
        world.setTranslation({clipX(left), clipY(top), z});
        const float square[6][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        square_ = test::UploadedVertices::upload(device, square, sizeof square, test::UploadedVertices::positions(), 12);
    }
    // Writes its vertices anew in place: the unit square cut to its left part, as wide as given.
    void cut(float width)
    {
        const float square[6][3] = {{0, 0, 0}, {width, 0, 0}, {width, 1, 0}, {0, 0, 0}, {width, 1, 0}, {0, 1, 0}};
        void* data = nullptr;
        ASSERT_EQ(square_.buffer()->lock(0, 0, 0, data), GraphicsResult::Ok);
        std::memcpy(data, square, sizeof square);
        ASSERT_EQ(square_.buffer()->unlock(), GraphicsResult::Ok);
    }
    bool render(int) override
    {
        square_.bind(device_);
        device_.drawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
        return true;
    }
    void submit(Renderer& renderer, float depth) override
    {
        renderer.setSubmitter(*this, layer);
        renderer.enqueue(0, &material_, depth);
    }
    void submitTo(Renderer& renderer)
    {
        renderer.worldTransform = world;
        submit(renderer, world.translation().z);
    }

    Matrix43 world;
    int layer = RenderNormal;

private:
    platform::GraphicsDevice& device_;
    Effect& material_;
    test::UploadedVertices square_;
};

class RendererPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_TRUE(Device::instance()->resetDevice(frameWidth, frameHeight, device().presentParameters().backBufferFormat,
                                                    false));
        // The game's own effects (bloom, combine, vertexcolor, uicolor) and two fixtures.
        data.copyBundled("effects");
        data.write("effects/flat.fx", flatEffect(false));
        data.write("effects/glass.fx", flatEffect(true));
    }

    static std::string readSourceFile(const std::string& path)
    {
        std::ifstream in(std::string(std::getenv("VX_SOURCE_DIR")) + "/" + path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    Image backBuffer()
    {
        Image picture;
        picture.width = frameWidth;
        picture.height = frameHeight;
        EXPECT_EQ(device().getBackBufferData(picture.pixels), GraphicsResult::Ok);
        return picture;
    }

    test::DataFolder data;
};

TEST_F(RendererPixelTest, AWholeFrameGlowsOnlyAroundTheGlowingQuad)
{
    currentCamera.reset(); // clip space as it is
    ColourMaterial red("flat", {1.0f, 0.0f, 0.0f, 1.0f});
    ColourMaterial blue("glass", {0.0f, 0.0f, 1.0f, 0.5f}, true);
    ColourMaterial green("flat", {0.0f, 1.0f, 0.0f, 1.0f}, false, true);

    RectShape opaque(device(), red, 8, 16, 40, 48, 0.5f);
    RectShape glass(device(), blue, 24, 32, 56, 64, 0.3f);
    RectShape lamp(device(), green, 80, 16, 104, 40, 0.5f);

    // A white line along pixel row 80, from x 8 to 56 (pixel centres on whole coordinates).
    Lines line;
    line.segments.push_back({{clipX(8), clipY(80), 0.5f}, {clipX(56), clipY(80), 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f}});

    WindowManager windows;
    Renderer renderer;
    renderer.init(platform::Platform::instance().window(), &windows);
    ASSERT_TRUE(renderer.postProcessing) << trace();
    windows.setScreenRect({0, 0, frameWidth, frameHeight});
    // A window in a colour of its own: the material cache outlives the devices of other tests.
    auto colour = std::make_shared<WindowColor>();
    colour->setColor({0.96f, 0.92f, 0.16f, 1.0f});
    windows.setVisualQuad(*colour);
    auto panel = std::make_shared<Window>();
    panel->position = {72, 60};
    panel->size = {40, 28};
    panel->setVisual(colour);
    windows.addWindow(false, panel, WindowScope::session());

    opaque.submitTo(renderer);
    glass.submitTo(renderer);
    lamp.submitTo(renderer);
    renderer.worldTransform = Matrix43::identity();
    line.submit(renderer, 0.5f);
    ASSERT_TRUE(renderer.render()) << trace();
    const Image frame = backBuffer();
    savePicture(frame);
    ASSERT_EQ(frame.pixels.size(), static_cast<size_t>(frameWidth * frameHeight));

    // The opaque quad, and its edges sharp: no glow of its own.
    EXPECT_TRUE(colourNear(frame.at(16, 24), 0xffff0000, 2)) << std::hex << frame.at(16, 24);
    EXPECT_TRUE(colourNear(frame.at(6, 24), 0xff000000, 2)) << std::hex << frame.at(6, 24);
    EXPECT_TRUE(colourNear(frame.at(16, 14), 0xff000000, 2)) << std::hex << frame.at(16, 14);
    // The transparent quad over the opaque one and over the background, drawn after it.
    // (The back buffer's alpha is the blend's and shows nowhere.)
    EXPECT_TRUE(colourNear(frame.at(32, 40) | 0xff000000, 0xff800080, 3)) << std::hex << frame.at(32, 40);
    EXPECT_TRUE(colourNear(frame.at(48, 56) | 0xff000000, 0xff000080, 3)) << std::hex << frame.at(48, 56);
    // The glowing quad is there, and its glow spreads beside it.
    EXPECT_TRUE(colourNear(frame.at(92, 28), 0xff00ff00, 2)) << std::hex << frame.at(92, 28);
    const uint32_t beside = frame.at(77, 28);
    EXPECT_GT((beside >> 8) & 0xff, 0x10u) << std::hex << beside;
    EXPECT_EQ(beside & 0xff0000, 0u) << std::hex << beside;
    // The line.
    EXPECT_TRUE(colourNear(frame.at(30, 80), 0xffffffff, 2)) << std::hex << frame.at(30, 80);
    EXPECT_TRUE(colourNear(frame.at(30, 78), 0xff000000, 2)) << std::hex << frame.at(30, 78);
    // The window is drawn over everything, and never glows.
    EXPECT_TRUE(colourNear(frame.at(90, 72), 0xfff5eb29, 2)) << std::hex << frame.at(90, 72);
    EXPECT_TRUE(colourNear(frame.at(69, 72), 0xff000000, 2)) << std::hex << frame.at(69, 72);
    EXPECT_TRUE(colourNear(frame.at(90, 91), 0xff000000, 2)) << std::hex << frame.at(90, 91);

    // The whole picture against the stored one.
    const std::string golden = readSourceFile(std::string(fixtures) + "renderer_frame.png");
    Image expected;
    ASSERT_EQ(ImageDecoder::decode(reinterpret_cast<const uint8_t*>(golden.data()), golden.size(), 4096, expected),
              GraphicsResult::Ok)
        << fixtures << "renderer_frame.png";
    ASSERT_EQ(expected.width, frameWidth);
    ASSERT_EQ(expected.height, frameHeight);
    int off = 0;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x)
            if (!colourNear(frame.at(x, y), expected.at(x, y), 6))
                ++off;
    EXPECT_EQ(off, 0) << "pixels off the stored picture (see test-output)";
}

// While the ground (the terrain and what lies on it) stands still, the renderer copies the picture
// of it that the device kept in place of drawing it again: the copied frame is the drawn one, pixel
// for pixel, depth included (a shape behind the terrain stays hidden). A ground piece that moves is
// drawn again, and while it keeps moving the terrain alone is copied; while only a marker on the
// ground moves, the terrain with its shadows.
TEST_F(RendererPixelTest, StillGroundIsCopiedFromTheKeptPictureAndLooksAsDrawn)
{
    currentCamera.reset(); // clip space as it is
    ColourMaterial grass("flat", {0.2f, 0.6f, 0.2f, 1.0f});
    ColourMaterial shade("glass", {0.0f, 0.0f, 0.0f, 0.5f}, true);
    ColourMaterial red("flat", {1.0f, 0.0f, 0.0f, 1.0f});
    ColourMaterial blue("flat", {0.0f, 0.0f, 1.0f, 1.0f});

    RectShape field(device(), grass, 0, 0, 96, 96, 0.6f);
    field.layer = RenderTerrain;
    RectShape shadow(device(), shade, 8, 8, 40, 40, 0.5f);
    shadow.layer = RenderShadow;
    RectShape unit(device(), red, 16, 56, 32, 72, 0.4f);
    RectShape buried(device(), blue, 48, 48, 120, 64, 0.8f);

    Renderer renderer;
    renderer.init(platform::Platform::instance().window(), nullptr);
    // The kept ground is what is shown: frames the same as the last are drawn too.
    renderer.drawUnchangedFrames = true;
    std::vector<RectShape*> shapes{&field, &shadow, &unit, &buried};
    const auto frame = [&] {
        for (RectShape* shape : shapes)
            shape->submitTo(renderer);
        EXPECT_TRUE(renderer.render()) << trace();
        return backBuffer();
    };
    constexpr uint32_t grassColour = 0xff339933;
    constexpr uint32_t shadedGrass = 0xff1a4d1a;

    // The first frame's digest sets the materials' parameters, so its drawing can be described.
    frame();
    EXPECT_EQ(renderer.groundItemsCopied(), 0u);
    const Image drawn = frame(); // drawn again and kept: it stood for two frames
    EXPECT_EQ(renderer.groundItemsCopied(), 0u);
    const Image copied = frame();
    savePicture(copied, "copied");
    EXPECT_EQ(renderer.groundItemsCopied(), 2u);
    EXPECT_TRUE(copied.pixels == drawn.pixels) << "the copied frame differs from the drawn one";
    EXPECT_TRUE(colourNear(copied.at(24, 24) | 0xff000000, shadedGrass, 3)) << std::hex << copied.at(24, 24);
    EXPECT_TRUE(colourNear(copied.at(24, 64), 0xffff0000, 2)) << std::hex << copied.at(24, 64);
    EXPECT_TRUE(colourNear(copied.at(72, 56), grassColour, 2)) << std::hex << copied.at(72, 56);
    EXPECT_TRUE(colourNear(copied.at(110, 56), 0xff0000ff, 2)) << std::hex << copied.at(110, 56);

    for (int step = 0; step < 2; ++step) {
        const int left = 48 + 8 * step;
        shadow.world.setTranslation({clipX(left), clipY(8), 0.5f});
        const Image moved = frame();
        savePicture(moved, "moved" + std::to_string(step));
        // The first move draws the whole ground; then the terrain alone is copied.
        EXPECT_EQ(renderer.groundItemsCopied(), step == 0 ? 0u : 1u) << step;
        EXPECT_TRUE(colourNear(moved.at(24, 24), grassColour, 2)) << step << std::hex << " " << moved.at(24, 24);
        EXPECT_TRUE(colourNear(moved.at(left + 4, 24) | 0xff000000, shadedGrass, 3)) << step << std::hex << " " << moved.at(left + 4, 24);
        EXPECT_TRUE(colourNear(moved.at(110, 56), 0xff0000ff, 2)) << step << std::hex << " " << moved.at(110, 56);
    }

    // The shadow stands again (at x 56 to 88) and a marker moves over the ground, partly over it.
    ColourMaterial yellow("flat", {1.0f, 1.0f, 0.0f, 1.0f});
    RectShape marker(device(), yellow, 0, 16, 16, 32, 0.45f);
    marker.layer = RenderMarker;
    shapes.push_back(&marker);
    for (int step = 0; step < 3; ++step) {
        const int left = 50 + 8 * step;
        marker.world.setTranslation({clipX(left), clipY(16), 0.45f});
        const Image marked = frame();
        savePicture(marked, "marker" + std::to_string(step));
        // The first frame copies the terrain and keeps it with the shadow, which then is copied.
        EXPECT_EQ(renderer.groundItemsCopied(), step == 0 ? 1u : 2u) << step;
        EXPECT_TRUE(colourNear(marked.at(left + 4, 20), 0xffffff00, 2)) << step << std::hex << " " << marked.at(left + 4, 20);
        EXPECT_TRUE(colourNear(marked.at(left - 4, 20) | 0xff000000, left - 4 < 56 ? grassColour : shadedGrass, 3))
            << step << std::hex << " " << marked.at(left - 4, 20);
        EXPECT_TRUE(colourNear(marked.at(84, 36) | 0xff000000, shadedGrass, 3)) << step << std::hex << " " << marked.at(84, 36);
        EXPECT_TRUE(colourNear(marked.at(24, 64), 0xffff0000, 2)) << step << std::hex << " " << marked.at(24, 64);
    }
}

// The kept picture stands for the calls that drew the ground, with the bytes and pictures they
// read: a ground piece whose vertices are written anew in place (the same drawable, place and
// material) is drawn again, not copied from the picture of its old shape; once its new shape has
// stood for two frames, that is kept and copied.
TEST_F(RendererPixelTest, AGroundPieceChangedInPlaceIsDrawnAgainNotCopied)
{
    currentCamera.reset(); // clip space as it is
    ColourMaterial grass("flat", {0.2f, 0.6f, 0.2f, 1.0f});
    RectShape field(device(), grass, 0, 0, 96, 96, 0.6f);
    field.layer = RenderTerrain;
    Renderer renderer;
    renderer.init(platform::Platform::instance().window(), nullptr);
    renderer.drawUnchangedFrames = true;
    const auto frame = [&] {
        field.submitTo(renderer);
        EXPECT_TRUE(renderer.render()) << trace();
        return backBuffer();
    };
    constexpr uint32_t grassColour = 0xff339933;
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_EQ(renderer.groundItemsCopied(), 1u) << "the whole field is kept";

    for (const float width : {0.5f, 0.25f}) {
        SCOPED_TRACE(width);
        field.cut(width);
        const int edge = static_cast<int>(96 * width);
        const Image changed = frame();
        savePicture(changed, "groundChangedInPlace" + std::to_string(edge));
        EXPECT_EQ(renderer.groundItemsCopied(), 0u);
        EXPECT_TRUE(colourNear(changed.at(edge - 8, 48), grassColour, 2)) << std::hex << changed.at(edge - 8, 48);
        EXPECT_TRUE(colourNear(changed.at(edge + 8, 48), 0xff000000u, 2)) << std::hex << changed.at(edge + 8, 48);
        frame();
        const Image copied = frame();
        EXPECT_EQ(renderer.groundItemsCopied(), 1u);
        EXPECT_TRUE(copied.pixels == changed.pixels) << "the copy shows the new shape";
    }
}

} // namespace rendererPixelTest
} // namespace vx
