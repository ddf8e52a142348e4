/*
 * Draws one small frame through the real renderer and checks its pixels, first at chosen points
 * and then against a stored picture. The effects are written into a data folder during setup, and
 * each material names the one it uses. Scene shapes are queued with their world transform and
 * drawn by render(), while the window panel reaches the frame through the window manager given to
 * init(). The scene mixes an opaque, a transparent and a glowing quad so that blending and glow
 * can be told apart.
 */
#include "brask/graphics/Device.h"
#include "brask/graphics/DrawableBase.h"
#include "brask/graphics/ImageDecoder.h"
#include "brask/graphics/Renderer.h"
#include "brask/graphics/materials/Effect.h"
#include "brask/graphics/materials/EffectDrawer.h"
#include "brask/Camera.h"
#include "brask/ui/Window.h"
#include "brask/ui/WindowManager.h"
#include "brask/ui/WindowVisual.h"
#include "platform/Platform.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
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
namespace {

using platform::GraphicsResult;

// The stored picture of the whole frame.
constexpr const char* fixtures = "tests/brask/graphics/desktop/fixtures/";
// The sample points and the stored picture depend on this size, so a change here needs both of
// them redone.
constexpr int frameWidth = 128;
constexpr int frameHeight = 96;

// A flat colour ("color") over triangles placed by WorldViewProjMat; the transparent form blends
// and writes no depth.
std::string flatEffect(bool transparent)
{
    // Both forms keep the same parameter names, so ColourMaterial can drive either one; only the
    // blend and depth states differ.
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

// Window rectangles: clip-space positions as they are, a flat colour, no depth.
const char* const interfaceEffect = "float4 color;\n"
                                    "technique T { pass P { vertex = v; fragment = f; cull = none; depthTest = false; "
                                    "depthWrite = false; } }\n"
                                    "glsl v\n"
                                    "layout(location = POSITION) in vec3 position;\n"
                                    "void main() { gl_Position = vec4(position, 1.0); }\n"
                                    "endglsl\n"
                                    "glsl f\nout vec4 c;\nvoid main() { c = color; }\nendglsl\n";

// A material of one colour, opaque or not, glowing or not.
class ColourMaterial : public Effect {
public:
    // The file is given without folder or extension: "flat" stands for effects/flat.fx.
    ColourMaterial(std::string file, platform::Float4 colour, bool transparent = false, bool glowing = false)
        : file_(std::move(file)), colour_(colour), transparent_(transparent), glowing_(glowing)
    {
    }
    std::string effectName() const override { return file_; }
    bool setParameters() override
    {
        // The name must match the float4 declared in the effect text. A refused value makes this
        // return false.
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

// Six position-only vertices in a managed buffer, with their declaration.
struct Triangles {
    std::shared_ptr<platform::DeviceVertexBuffer> buffer;
    std::shared_ptr<platform::DeviceVertexDeclaration> declaration;

    bool make(platform::GraphicsDevice& device)
    {
        // Six vertices of three 4-byte floats make 72 bytes. The declaration is not attempted if
        // the buffer cannot be made.
        return device.createVertexBuffer(6 * 12, 0, platform::Pool::Managed, buffer) == GraphicsResult::Ok &&
            device.createVertexDeclaration(
                {platform::VertexElement{0, 0, platform::DeclType::Float3, 0, platform::DeclUsage::Position, 0},
                 platform::VertexElement::end()},
                declaration) == GraphicsResult::Ok;
    }
    // The rectangle (clip space) at depth z.
    bool fill(float left, float top, float right, float bottom, float z)
    {
        // Two triangles that share the diagonal from left top to right bottom. Their winding does
        // not matter, because the effects turn culling off.
        const float v[6][3] = {{left, top, z},  {right, top, z},    {right, bottom, z},
                               {left, top, z},  {right, bottom, z}, {left, bottom, z}};
        void* bytes = nullptr;
        // The buffer is null when make() failed or was not called; then nothing is written and the
        // caller learns of it.
        if (!buffer || buffer->lock(0, 0, 0, bytes) != GraphicsResult::Ok)
            return false;
        // Copies 72 bytes, exactly the size the buffer was created with.
        std::memcpy(bytes, v, sizeof v);
        buffer->unlock();
        return true;
    }
    void draw(platform::GraphicsDevice& device) const
    {
        device.setVertexDeclaration(declaration);
        // The stride of 12 bytes has to agree with the single Float3 element of the declaration.
        device.setStreamSource(0, buffer, 0, 12);
        device.drawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
    }
};

// The clip-space x and y of a pixel edge of the frame.
float clipX(int x) { return 2.0f * static_cast<float>(x) / frameWidth - 1.0f; }
// Pixel rows count downwards and clip space upwards, so y is flipped: row 0 gives 1, row 48 gives
// 0 and row 96 gives -1.
float clipY(int y) { return 1.0f - 2.0f * static_cast<float>(y) / frameHeight; }

// A scene rectangle of the unit square, placed by the world transform the renderer hands its effect.
class RectShape : public DrawableBase {
public:
    // The device and the material are held by reference and must outlive the shape.
    RectShape(platform::GraphicsDevice& device, Effect& material, int left, int top, int right, int bottom, float z)
        : device_(device), material_(material)
    {
        // The unit square from (0, 0) to (1, 1), scaled and moved onto the pixels.
        world.setRow(0, {clipX(right) - clipX(left), 0.0f, 0.0f});
        // Negative, because clip y falls as the row grows: from row 16 to row 48 it goes from 2/3
        // to 0, a scale of -2/3.
        world.setRow(1, {0.0f, clipY(bottom) - clipY(top), 0.0f});
        world.setTranslation({clipX(left), clipY(top), z});
        if (triangles_.make(device))
            triangles_.fill(0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
    // The index is ignored, as the shape has just one set of triangles.
    bool render(int) override
    {
        triangles_.draw(device_);
        return true;
    }
    void submit(Renderer& renderer, float depth) override
    {
        // enqueue() is not passed the drawable or the layer, so both are set on the renderer
        // first.
        renderer.currentDrawable = this;
        renderer.currentLayer = RenderNormal;
        renderer.enqueue(0, &material_, depth);
    }
    void submitTo(Renderer& renderer)
    {
        // Set before submit() for the same reason: the transform is not among the arguments of
        // enqueue().
        renderer.worldTransform = world;
        submit(renderer, world.translation().z);
    }

    Matrix43 world;

private:
    platform::GraphicsDevice& device_;
    Effect& material_;
    Triangles triangles_;
};

// Paints its window's rectangle in one colour.
class FlatVisual : public WindowVisual {
public:
    FlatVisual(platform::GraphicsDevice& device, Effect& material) : device_(device), material_(material)
    {
        triangles_.make(device);
    }
    const char* getClassName() const override { return "FlatVisual"; }
    // The copy shares the device and material but makes its own vertex buffer.
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<FlatVisual>(device_, material_); }
    void render(const Matrix32& transform, const RenderContext&, float) override
    {
        // The transform takes the unit square centred on the origin to the window's pixels. Two
        // opposite corners are enough for a window that is not rotated.
        const Vector2 a = transform.transformPoint({-0.5f, -0.5f});
        const Vector2 b = transform.transformPoint({0.5f, 0.5f});
        const float w = frameWidth;
        const float h = frameHeight;
        // The vertices are rewritten on every call. A corner at pixel (72, 60) becomes (0.125,
        // -0.25) in clip space. If the buffer cannot be filled, nothing is drawn.
        if (!triangles_.fill(2.0f * a.x / w - 1.0f, 1.0f - 2.0f * a.y / h, 2.0f * b.x / w - 1.0f, 1.0f - 2.0f * b.y / h, 0.0f))
            return;
        EffectDrawer::draw(material_, EffectPasses::FirstOnly, [&] { triangles_.draw(device_); });
    }
    // Nothing to keep, since render() works out the rectangle from its transform each time.
    void resize(const Vector2i&, const platform::Rect&) override {}

private:
    platform::GraphicsDevice& device_;
    Effect& material_;
    Triangles triangles_;
};

class RendererPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Brings the back buffer to the size the pixel checks assume and keeps its format.
        ASSERT_TRUE(Device::instance()->resetDevice(frameWidth, frameHeight, device().presentParameters().backBufferFormat,
                                                    false));
        // The files must be in place before a test initialises its renderer and draws with these
        // materials.
        data.write("effects/flat.fx", flatEffect(false));
        data.write("effects/glass.fx", flatEffect(true));
        data.write("effects/panel.fx", interfaceEffect);
        // The game's own post-processing.
        for (const char* name : {"bloom.fx", "combine.fx", "postquad.fxh"})
            data.write(std::string("effects/") + name, readSourceFile(std::string("data/effects/") + name));
    }

    static std::string readSourceFile(const std::string& path)
    {
        // VX_SOURCE_DIR has to name the root of the source tree. Binary mode leaves the bytes of
        // the PNG as they are, and a file that does not open gives an empty string.
        std::ifstream in(std::string(std::getenv("VX_SOURCE_DIR")) + "/" + path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    Image backBuffer()
    {
        Image picture;
        picture.width = frameWidth;
        picture.height = frameHeight;
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a picture.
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
    ColourMaterial yellow("panel", {1.0f, 1.0f, 0.0f, 1.0f});

    // The glass overlaps the red quad in columns 24 to 40 and rows 32 to 48 and lies nearer, at
    // depth 0.3 against 0.5. The lamp stands apart, so its glow can be measured over plain
    // background.
    RectShape opaque(device(), red, 8, 16, 40, 48, 0.5f);
    RectShape glass(device(), blue, 24, 32, 56, 64, 0.3f);
    RectShape lamp(device(), green, 80, 16, 104, 40, 0.5f);

    WindowManager windows;
    auto panel = std::make_shared<Window>();
    panel->position = {72, 60};
    panel->size = {40, 28};
    panel->setVisual(std::make_shared<FlatVisual>(device(), yellow));
    windows.addWindow(false, panel);

    Renderer renderer;
    renderer.init(platform::Platform::instance().window(), &windows);
    // Stops here if post-processing is not available, since the glow checks below would have
    // nothing to measure.
    ASSERT_TRUE(renderer.postProcessing) << trace();
    windows.setScreenRect({0, 0, frameWidth, frameHeight});

    opaque.submitTo(renderer);
    glass.submitTo(renderer);
    lamp.submitTo(renderer);
    ASSERT_TRUE(renderer.render()) << trace();
    const Image frame = backBuffer();
    // Saved before the checks, so that the picture is there to look at when one of them fails.
    savePicture(frame);
    ASSERT_EQ(frame.pixels.size(), static_cast<size_t>(frameWidth * frameHeight));

    // The opaque quad, and its edges sharp: no glow of its own.
    EXPECT_TRUE(colourNear(frame.at(16, 24), 0xffff0000, 2)) << std::hex << frame.at(16, 24);
    // Two pixels left of the edge at column 8, and below it two pixels above the edge at row 16:
    // close enough for a glow to show.
    EXPECT_TRUE(colourNear(frame.at(6, 24), 0xff000000, 2)) << std::hex << frame.at(6, 24);
    EXPECT_TRUE(colourNear(frame.at(16, 14), 0xff000000, 2)) << std::hex << frame.at(16, 14);
    // The transparent quad over the opaque one and over the background, drawn after it.
    // (The back buffer's alpha is the blend's and shows nowhere.)
    EXPECT_TRUE(colourNear(frame.at(32, 40) | 0xff000000, 0xff800080, 3)) << std::hex << frame.at(32, 40);
    // Blue at half strength over black leaves 0x80 of blue. Over the red quad, half of the red
    // remains beside it.
    EXPECT_TRUE(colourNear(frame.at(48, 56) | 0xff000000, 0xff000080, 3)) << std::hex << frame.at(48, 56);
    // The glowing quad is there, and its glow spreads beside it.
    EXPECT_TRUE(colourNear(frame.at(92, 28), 0xff00ff00, 2)) << std::hex << frame.at(92, 28);
    // Three pixels left of the lamp, whose edge is at column 80.
    const uint32_t beside = frame.at(77, 28);
    // Green sits in bits 8 to 15. It must exceed 16 of 255 here, while red has to stay at zero.
    EXPECT_GT((beside >> 8) & 0xff, 0x10u) << std::hex << beside;
    EXPECT_EQ(beside & 0xff0000, 0u) << std::hex << beside;
    // The window is drawn over everything, and never glows.
    EXPECT_TRUE(colourNear(frame.at(90, 72), 0xffffff00, 1)) << std::hex << frame.at(90, 72);
    // The panel covers columns 72 to 112 and rows 60 to 88, so this point and the next lie three
    // pixels outside it.
    EXPECT_TRUE(colourNear(frame.at(69, 72), 0xff000000, 2)) << std::hex << frame.at(69, 72);
    EXPECT_TRUE(colourNear(frame.at(90, 91), 0xff000000, 2)) << std::hex << frame.at(90, 91);

    // The whole picture against the stored one.
    const std::string golden = readSourceFile(std::string(fixtures) + "renderer_frame.png");
    Image expected;
    ASSERT_EQ(ImageDecoder::decode(reinterpret_cast<const uint8_t*>(golden.data()), golden.size(), 4096, expected),
              GraphicsResult::Ok)
        << fixtures << "renderer_frame.png";
    // The sizes are compared first, because the loop reads both pictures at the same coordinates.
    ASSERT_EQ(expected.width, frameWidth);
    ASSERT_EQ(expected.height, frameHeight);
    // Counts the pixels that differ by more than a tolerance of 6, wider than at the single points
    // above; one such pixel fails the test.
    int off = 0;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x)
            if (!colourNear(frame.at(x, y), expected.at(x, y), 6))
                ++off;
    EXPECT_EQ(off, 0) << "pixels off the stored picture (see test-output)";
}

} // namespace
} // namespace vx
