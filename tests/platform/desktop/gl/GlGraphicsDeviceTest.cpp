#include "platform/desktop/gl/GlGraphicsSystem.h"
#include "platform/desktop/gl/GlTexture.h"
#include "platform/graphics/ArgbImage.h"
#include "platform/graphics/MemoryTexture.h"
#include "platform/graphics/ShippedFonts.h"
#include "platform/graphics/TextFlags.h"
#include "platform/graphics/TextLayout.h"
#include "support/ImageFiles.h"
#include "support/TexturedQuadEffect.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>

// SDL's video and its GL library stay loaded for the whole run: unloading the GL driver between
// tests leaves its own small allocations behind.
class KeepVideo : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
    }
};
const auto* const keepVideo = ::testing::AddGlobalTestEnvironment(new KeepVideo);

namespace vx::platform {
namespace {

std::string readEffect(const std::string& name)
{
    const char* root = std::getenv("VX_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/data/effects/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A vertex of useVertexColorDeclaration's layout.
struct Vertex {
    float x, y, z;
    float r, g, b, a;
};

// A hidden window on SDL's offscreen driver (a real Mesa context, no display needed).
class GlGraphicsDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        system = GlGraphicsSystem::create();
        ASSERT_TRUE(system) << SDL_GetError();
        ASSERT_EQ(system->checkDepthFormat(PixelFormat::X8R8G8B8, PixelFormat::D16), GraphicsResult::Ok);
        openDevice(window, device);
    }
    // A hidden window (64 x 64 unless told) and a device of its own on it, its back buffer 64 x 64.
    void openDevice(SDL_Window*& deviceWindow, std::shared_ptr<GraphicsDevice>& made, int windowWidth = 64,
                    int windowHeight = 64)
    {
        deviceWindow = SDL_CreateWindow("test", 0, 0, windowWidth, windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(deviceWindow, nullptr) << SDL_GetError();
        PresentParameters pp;
        pp.backBufferWidth = 64;
        pp.backBufferHeight = 64;
        pp.backBufferFormat = PixelFormat::X8R8G8B8;
        pp.deviceWindow = deviceWindow;
        pp.enableAutoDepthStencil = true;
        pp.autoDepthStencilFormat = PixelFormat::D16;
        ASSERT_EQ(system->createDevice(pp, VertexProcessing::Mixed, made), GraphicsResult::Ok) << SDL_GetError();
    }
    void TearDown() override
    {
        device.reset();
        if (window)
            SDL_DestroyWindow(window);
        system.reset();
    }

    // The vertex colour effect (or one of the same parameters) with the identity as
    // world-view-projection, begun in pass 0.
    std::shared_ptr<DeviceEffect> beginVertexColor(const std::string& source = readEffect("vertexcolor.fx"))
    {
        std::shared_ptr<DeviceEffect> effect;
        std::string errors;
        EXPECT_EQ(device->createEffect("vertexcolor", source, nullptr, effect, errors),
                  GraphicsResult::Ok)
            << errors;
        if (!effect)
            return nullptr;
        EffectHandle technique;
        uint32_t passes = 0;
        EXPECT_EQ(effect->findNextValidTechnique({}, technique), GraphicsResult::Ok);
        EXPECT_EQ(effect->setTechnique(technique), GraphicsResult::Ok);
        EXPECT_EQ(effect->begin(passes), GraphicsResult::Ok);
        EXPECT_EQ(passes, 1u);
        EXPECT_EQ(effect->beginPass(0), GraphicsResult::Ok);
        EXPECT_EQ(effect->setMatrix(effect->parameterByName("WorldViewProjMat"), Float4x4::identity()),
                  GraphicsResult::Ok);
        EXPECT_EQ(effect->commitChanges(), GraphicsResult::Ok);
        return effect;
    }

    // A 64 x 64 render target, current and cleared to blue (with its depth unless told).
    std::shared_ptr<DeviceTexture> clearedTarget(uint32_t flags = ClearFlags::Target | ClearFlags::ZBuffer)
    {
        std::shared_ptr<DeviceTexture> target;
        EXPECT_EQ(device->createTexture(64, 64, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target),
                  GraphicsResult::Ok);
        EXPECT_EQ(device->setRenderTarget(target), GraphicsResult::Ok);
        EXPECT_EQ(device->clear(flags, 0xff0000ff, 1.0f, 0), GraphicsResult::Ok);
        return target;
    }

    // The two triangles of vb drawn with the vertex colour effect, in the scene begun.
    void drawVertexColorTriangles(const std::shared_ptr<DeviceVertexBuffer>& vb)
    {
        useVertexColorDeclaration();
        ASSERT_EQ(device->setStreamSource(0, vb, 0, sizeof(Vertex)), GraphicsResult::Ok);
        auto effect = beginVertexColor();
        ASSERT_TRUE(effect);
        EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
        ASSERT_EQ(effect->endPass(), GraphicsResult::Ok);
        ASSERT_EQ(effect->end(), GraphicsResult::Ok);
    }
    // Position and colour, as line sets store them.
    void useVertexColorDeclaration()
    {
        std::shared_ptr<DeviceVertexDeclaration> declaration;
        ASSERT_EQ(device->createVertexDeclaration({VertexElement{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
                                                   VertexElement{0, 12, DeclType::Float4, 0, DeclUsage::Color, 0},
                                                   VertexElement::end()},
                                                  declaration),
                  GraphicsResult::Ok);
        ASSERT_EQ(device->setVertexDeclaration(declaration), GraphicsResult::Ok);
    }

    // Two triangles of the buffer's position-and-colour vertices through the vertex colour
    // effect into the target, read back; empty when a step fails.
    std::vector<uint32_t> drawTwoTriangles(const std::shared_ptr<DeviceVertexBuffer>& vb,
                                           const std::shared_ptr<DeviceTexture>& target)
    {
        std::vector<uint32_t> pixels;
        EXPECT_EQ(device->beginScene(), GraphicsResult::Ok);
        useVertexColorDeclaration();
        EXPECT_EQ(device->setStreamSource(0, vb, 0, sizeof(Vertex)), GraphicsResult::Ok);
        auto effect = beginVertexColor();
        if (!effect)
            return pixels;
        EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
        EXPECT_EQ(effect->endPass(), GraphicsResult::Ok);
        EXPECT_EQ(effect->end(), GraphicsResult::Ok);
        EXPECT_EQ(device->endScene(), GraphicsResult::Ok);
        if (device->getRenderTargetData(target, pixels) != GraphicsResult::Ok)
            pixels.clear();
        return pixels;
    }

    // A 2 x 2 texture of the colour words, rows from the top.
    std::shared_ptr<DeviceTexture> smallTexture(const uint32_t (&texels)[4])
    {
        std::shared_ptr<DeviceTexture> texture;
        EXPECT_EQ(device->createTexture(2, 2, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, texture), GraphicsResult::Ok);
        LockedRect locked;
        if (!texture || texture->lockRect(0, locked, 0) != GraphicsResult::Ok)
            return nullptr;
        for (int row = 0; row < 2; ++row)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + row * locked.pitch, texels + row * 2, 8);
        EXPECT_EQ(texture->unlockRect(0), GraphicsResult::Ok);
        return texture;
    }

    // The textured quad effect, made anew.
    std::shared_ptr<DeviceEffect> texturedEffect(const std::string& source = test::texturedQuadEffect())
    {
        std::shared_ptr<DeviceEffect> effect;
        std::string errors;
        EXPECT_EQ(device->createEffect("textured", source, nullptr, effect, errors), GraphicsResult::Ok) << errors;
        return effect;
    }

    // The texture on a quad over the whole of a cleared 64 x 64 target through the effect, read
    // back; empty when a step fails.
    std::vector<uint32_t> drawTexturedQuad(DeviceEffect& effect, const std::shared_ptr<DeviceTexture>& texture)
    {
        std::vector<uint32_t> pixels;
        // v = 0 along the top edge.
        const float quad[6][5] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1},
                                  {-1, 1, 0.5f, 0, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
        std::shared_ptr<DeviceVertexBuffer> vb;
        void* data = nullptr;
        if (device->createVertexBuffer(sizeof quad, 0, Pool::Managed, vb) != GraphicsResult::Ok ||
            vb->lock(0, 0, 0, data) != GraphicsResult::Ok)
            return pixels;
        std::memcpy(data, quad, sizeof quad);
        EXPECT_EQ(vb->unlock(), GraphicsResult::Ok);
        std::shared_ptr<DeviceVertexDeclaration> declaration;
        EXPECT_EQ(device->createVertexDeclaration({VertexElement{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
                                                   VertexElement{0, 12, DeclType::Float2, 0, DeclUsage::TexCoord, 0},
                                                   VertexElement::end()},
                                                  declaration),
                  GraphicsResult::Ok);

        auto target = clearedTarget();
        EXPECT_EQ(device->beginScene(), GraphicsResult::Ok);
        EXPECT_EQ(device->setVertexDeclaration(declaration), GraphicsResult::Ok);
        EXPECT_EQ(device->setStreamSource(0, vb, 0, 20), GraphicsResult::Ok);
        EffectHandle technique;
        uint32_t passes = 0;
        EXPECT_EQ(effect.findNextValidTechnique({}, technique), GraphicsResult::Ok);
        EXPECT_EQ(effect.setTechnique(technique), GraphicsResult::Ok);
        EXPECT_EQ(effect.setTexture(effect.parameterByName("tex0"), texture), GraphicsResult::Ok);
        EXPECT_EQ(effect.begin(passes), GraphicsResult::Ok);
        EXPECT_EQ(effect.beginPass(0), GraphicsResult::Ok);
        EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
        EXPECT_EQ(effect.endPass(), GraphicsResult::Ok);
        EXPECT_EQ(effect.end(), GraphicsResult::Ok);
        EXPECT_EQ(device->endScene(), GraphicsResult::Ok);
        if (device->getRenderTargetData(target, pixels) != GraphicsResult::Ok || pixels.size() != 64u * 64u)
            pixels.clear();
        return pixels;
    }

    // The four quarters' middle pixels of a 64 x 64 picture, rows from the top.
    static std::vector<uint32_t> quarters(const std::vector<uint32_t>& pixels)
    {
        if (pixels.size() != 64u * 64u)
            return {};
        return {pixels[8 * 64 + 8], pixels[8 * 64 + 56], pixels[56 * 64 + 8], pixels[56 * 64 + 56]};
    }

    std::unique_ptr<GlGraphicsSystem> system;
    SDL_Window* window = nullptr;
    std::shared_ptr<GraphicsDevice> device;
};

template <size_t N>
std::shared_ptr<DeviceVertexBuffer> vertexBuffer(GraphicsDevice& device, const Vertex (&vertices)[N])
{
    std::shared_ptr<DeviceVertexBuffer> vb;
    void* data = nullptr;
    if (device.createVertexBuffer(sizeof vertices, 0, Pool::Managed, vb) != GraphicsResult::Ok ||
        vb->lock(0, 0, 0, data) != GraphicsResult::Ok)
        return nullptr;
    std::memcpy(data, vertices, sizeof vertices);
    vb->unlock();
    return vb;
}

TEST_F(GlGraphicsDeviceTest, DrawsThroughAnEffectIntoARenderTargetWithDepth)
{
    // Red near the eye over the upper-left half, green behind it over the upper-right half
    // (drawn later, so only the depth test keeps the red on top), and a yellow cover in front of
    // the near plane, which must be clipped away.
    const Vertex vertices[] = {
        {-0.8f, 0.8f, 0.25f, 1, 0, 0, 1}, {0.8f, 0.8f, 0.25f, 1, 0, 0, 1},  {-0.8f, -0.8f, 0.25f, 1, 0, 0, 1},
        {-0.8f, 0.8f, 0.75f, 0, 1, 0, 1}, {0.8f, 0.8f, 0.75f, 0, 1, 0, 1},  {0.8f, -0.8f, 0.75f, 0, 1, 0, 1},
        {-3.0f, 3.0f, -0.5f, 1, 1, 0, 1}, {3.0f, 3.0f, -0.5f, 1, 1, 0, 1},  {0.0f, -3.0f, -0.5f, 1, 1, 0, 1},
    };
    auto vb = vertexBuffer(*device, vertices);
    ASSERT_TRUE(vb);
    void* data = nullptr;
    std::shared_ptr<DeviceIndexBuffer> ib;
    ASSERT_EQ(device->createIndexBuffer(18, 0, Pool::Managed, ib), GraphicsResult::Ok);
    ASSERT_EQ(ib->lock(0, 0, 0, data), GraphicsResult::Ok);
    const uint16_t indices[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(data, indices, sizeof indices);
    ASSERT_EQ(ib->unlock(), GraphicsResult::Ok);
    // A target's depth buffer is made by its first Z clear, or by the first draw that tests
    // depth, which must find it as a Z clear would leave it.
    const struct {
        const char* name;
        uint32_t clearFlags;
    } cases[] = {
        {"depth-cleared-target", ClearFlags::Target | ClearFlags::ZBuffer},
        {"depth-made-by-draw-target", ClearFlags::Target},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = clearedTarget(c.clearFlags);
        ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
        useVertexColorDeclaration();
        ASSERT_EQ(device->setStreamSource(0, vb, 0, sizeof(Vertex)), GraphicsResult::Ok);
        ASSERT_EQ(device->setIndices(ib), GraphicsResult::Ok);
        auto effect = beginVertexColor();
        ASSERT_TRUE(effect);
        EXPECT_EQ(device->drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 0, 1), GraphicsResult::Ok);
        EXPECT_EQ(device->drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 3, 3, 3, 1), GraphicsResult::Ok);
        EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 6, 1), GraphicsResult::Ok);
        ASSERT_EQ(effect->endPass(), GraphicsResult::Ok);
        ASSERT_EQ(effect->end(), GraphicsResult::Ok);
        ASSERT_EQ(device->endScene(), GraphicsResult::Ok);

        std::vector<uint32_t> pixels;
        ASSERT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
        ASSERT_EQ(pixels.size(), 64u * 64u);
        EXPECT_TRUE(test::saveTestPicture(std::string("GlGraphicsDeviceTest-") + c.name, 64, 64, pixels));
        auto at = [&](int x, int row) { return pixels[static_cast<size_t>(row) * 64 + x]; };
        const uint32_t red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff;
        EXPECT_EQ(at(32, 10), red) << "overlap near the top: the nearer triangle wins";
        EXPECT_EQ(at(12, 32), red) << "left: red alone";
        EXPECT_EQ(at(52, 32), green) << "right: green alone";
        EXPECT_EQ(at(32, 58), blue) << "bottom: clear colour";
        EXPECT_EQ(at(1, 1), blue) << "corner: clear colour";
        EXPECT_EQ(at(32, 53), blue) << "rows count from the top";
        ASSERT_EQ(device->setRenderTarget(nullptr), GraphicsResult::Ok);
        EXPECT_EQ(device->present(), GraphicsResult::Ok);
    }
}

// Position and two colours, the declaration reading one of them.
struct TwoColourVertex {
    float x, y, z;
    float first[4];
    float second[4];
};

TEST_F(GlGraphicsDeviceTest, EachDrawReadsTheVerticesAndLayoutBoundForItNotThoseOfTheDrawBefore)
{
    // A quad over one quarter of the target (0 top left, 1 top right, 2 bottom left, 3 bottom
    // right), its first colour and its second.
    const auto quad = [](int quarter, std::array<float, 4> first, std::array<float, 4> second) {
        const float left = quarter % 2 == 0 ? -1.0f : 0.0f;
        const float top = quarter < 2 ? 1.0f : 0.0f;
        const float corners[6][2] = {{left, top},        {left + 1, top}, {left + 1, top - 1},
                                     {left, top},        {left + 1, top - 1}, {left, top - 1}};
        std::vector<TwoColourVertex> vertices;
        for (const auto& c : corners)
            vertices.push_back({c[0], c[1], 0.5f, {first[0], first[1], first[2], first[3]},
                                {second[0], second[1], second[2], second[3]}});
        return vertices;
    };
    const auto buffer = [&](const std::vector<TwoColourVertex>& vertices) {
        std::shared_ptr<DeviceVertexBuffer> vb;
        void* data = nullptr;
        const auto bytes = static_cast<uint32_t>(vertices.size() * sizeof(TwoColourVertex));
        if (device->createVertexBuffer(bytes, 0, Pool::Managed, vb) != GraphicsResult::Ok ||
            vb->lock(0, 0, 0, data) != GraphicsResult::Ok)
            return std::shared_ptr<DeviceVertexBuffer>();
        std::memcpy(data, vertices.data(), bytes);
        EXPECT_EQ(vb->unlock(), GraphicsResult::Ok);
        return vb;
    };
    const auto declaration = [&](uint16_t colourOffset) {
        std::shared_ptr<DeviceVertexDeclaration> made;
        EXPECT_EQ(device->createVertexDeclaration({VertexElement{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
                                                   VertexElement{0, colourOffset, DeclType::Float4, 0, DeclUsage::Color, 0},
                                                   VertexElement::end()},
                                                  made),
                  GraphicsResult::Ok);
        return made;
    };
    const std::array<float, 4> red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1}, magenta{1, 0, 1, 1};
    const auto firstColour = declaration(12);
    const auto secondColour = declaration(28);
    constexpr uint32_t stride = sizeof(TwoColourVertex);
    auto topLeft = buffer(quad(0, red, red));
    const auto topRight = buffer(quad(1, green, red));
    std::vector<TwoColourVertex> bottom = quad(2, white, red);
    const std::vector<TwoColourVertex> bottomRight = quad(3, red, magenta);
    bottom.insert(bottom.end(), bottomRight.begin(), bottomRight.end());
    const auto bottomHalves = buffer(bottom);
    ASSERT_TRUE(topLeft && topRight && bottomHalves);

    auto target = clearedTarget();
    ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
    auto effect = beginVertexColor();
    ASSERT_TRUE(effect);
    const auto draw = [&](const std::shared_ptr<DeviceVertexBuffer>& vb, uint32_t offset,
                          const std::shared_ptr<DeviceVertexDeclaration>& layout) {
        ASSERT_EQ(device->setVertexDeclaration(layout), GraphicsResult::Ok);
        ASSERT_EQ(device->setStreamSource(0, vb, offset, stride), GraphicsResult::Ok);
        EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
    };
    draw(topLeft, 0, firstColour);
    // Another buffer of the same layout.
    draw(topRight, 0, firstColour);
    // One buffer at two offsets, then the second again with another layout.
    draw(bottomHalves, 0, firstColour);
    draw(bottomHalves, 6 * stride, firstColour);
    draw(bottomHalves, 6 * stride, secondColour);
    std::vector<uint32_t> pixels;
    ASSERT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
    EXPECT_TRUE(test::saveTestPicture("GlGraphicsDeviceTest-vertices-of-each-draw", 64, 64, pixels));
    EXPECT_EQ(quarters(pixels), (std::vector<uint32_t>{0xffff0000, 0xff00ff00, 0xffffffff, 0xffff00ff}));

    // A buffer let go after its draw, and a new one (which may take its name or its memory) drawn
    // from next: the new one's vertices are drawn.
    draw(topLeft, 0, firstColour);
    ASSERT_EQ(device->setStreamSource(0, nullptr, 0, 0), GraphicsResult::Ok);
    topLeft.reset();
    const auto replacement = buffer(quad(0, green, green));
    ASSERT_TRUE(replacement);
    draw(replacement, 0, firstColour);
    ASSERT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
    EXPECT_TRUE(test::saveTestPicture("GlGraphicsDeviceTest-vertices-of-a-new-buffer", 64, 64, pixels));
    EXPECT_EQ(quarters(pixels)[0], 0xff00ff00u);
    EXPECT_EQ(effect->endPass(), GraphicsResult::Ok);
    EXPECT_EQ(effect->end(), GraphicsResult::Ok);
    EXPECT_EQ(device->endScene(), GraphicsResult::Ok);
}

TEST_F(GlGraphicsDeviceTest, ATargetGetsItsDepthBufferOnlyFromADepthClearOrADrawUsingDepth)
{
    test::useShippedFallback(FontLibrary::instance());
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({FontLibrary::fallbackFamily, 16, true, true}, font), GraphicsResult::Ok);
    const Vertex quad[] = {{-1, 1, 0.5f, 1, 1, 1, 1}, {1, 1, 0.5f, 1, 1, 1, 1}, {1, 0, 0.5f, 1, 1, 1, 1}};
    auto vb = vertexBuffer(*device, quad);
    ASSERT_TRUE(vb);
    // Text, a colour clear and a pass with depth off need none.
    auto target = clearedTarget(ClearFlags::Target);
    const auto* gl = dynamic_cast<const GlTexture*>(target.get());
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
    Rect rect{0, 0, 64, 64};
    EXPECT_GT(font->drawText("MMMM", rect, 0, 0xFFFF0000), 0);
    std::string colourOnly = readEffect("vertexcolor.fx");
    const size_t cull = colourOnly.find("cull = none;");
    ASSERT_NE(cull, std::string::npos);
    colourOnly.insert(cull, "depthTest = false; depthWrite = false; ");
    useVertexColorDeclaration();
    ASSERT_EQ(device->setStreamSource(0, vb, 0, sizeof(Vertex)), GraphicsResult::Ok);
    auto effect = beginVertexColor(colourOnly);
    ASSERT_TRUE(effect);
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 1), GraphicsResult::Ok);
    ASSERT_EQ(effect->endPass(), GraphicsResult::Ok);
    ASSERT_EQ(effect->end(), GraphicsResult::Ok);
    ASSERT_EQ(device->endScene(), GraphicsResult::Ok);
    EXPECT_FALSE(gl->hasDepth());
    // A Z clear makes it.
    ASSERT_EQ(device->clear(ClearFlags::ZBuffer, 0, 1.0f, 0), GraphicsResult::Ok);
    EXPECT_TRUE(gl->hasDepth());
    FontLibrary::instance().takeProblems();
}

TEST_F(GlGraphicsDeviceTest, PixelCentresLieOnWholeCoordinatesAsTheEngineExpects)
{
    // The engine maps clip x to screen x = (x + 1) * 32 and y to (1 - y) * 32 here, with pixel
    // centres on whole coordinates; a quad from -0.5 to 31.5 across and -0.5 to 15.5 down covers
    // columns 0 to 31 and rows 0 to 15 exactly.
    auto clipX = [](float screenX) { return screenX / 32.0f - 1.0f; };
    auto clipY = [](float screenY) { return 1.0f - screenY / 32.0f; };
    const float x0 = clipX(-0.5f), x1 = clipX(31.5f), y0 = clipY(-0.5f), y1 = clipY(15.5f);
    const Vertex quad[] = {{x0, y0, 0.5f, 1, 1, 1, 1}, {x1, y0, 0.5f, 1, 1, 1, 1}, {x1, y1, 0.5f, 1, 1, 1, 1},
                           {x0, y0, 0.5f, 1, 1, 1, 1}, {x1, y1, 0.5f, 1, 1, 1, 1}, {x0, y1, 0.5f, 1, 1, 1, 1}};
    auto vb = vertexBuffer(*device, quad);
    ASSERT_TRUE(vb);
    auto target = clearedTarget();
    const std::vector<uint32_t> pixels = drawTwoTriangles(vb, target);
    ASSERT_EQ(pixels.size(), 64u * 64u);
    auto at = [&](int x, int row) { return pixels[static_cast<size_t>(row) * 64 + x]; };
    EXPECT_EQ(at(0, 0), 0xffffffffu);
    EXPECT_EQ(at(31, 15), 0xffffffffu);
    EXPECT_EQ(at(32, 0), 0xff0000ffu);
    EXPECT_EQ(at(0, 16), 0xff0000ffu);
}

TEST_F(GlGraphicsDeviceTest, ARenderTargetKeepsNoCopyInMemoryUntilLockedAndReadsAsZerosUntilDrawn)
{
    // Another target drawn first: the new one must not show what the GPU's memory held.
    auto earlier = clearedTarget();
    ASSERT_EQ(device->setRenderTarget(nullptr), GraphicsResult::Ok);
    earlier.reset();
    std::shared_ptr<DeviceTexture> target;
    ASSERT_EQ(device->createTexture(64, 64, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target),
              GraphicsResult::Ok);
    const auto& memory = dynamic_cast<const MemoryTexture&>(*target);
    EXPECT_EQ(memory.bytesInMemory(), 0u);
    std::vector<uint32_t> pixels;
    ASSERT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
    ASSERT_EQ(pixels.size(), 64u * 64u);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), 64 * 64);

    // A lock gives the level in memory, zeros, and what it writes reaches the GPU.
    LockedRect locked;
    ASSERT_EQ(target->lockRect(0, locked, 0), GraphicsResult::Ok);
    EXPECT_EQ(memory.bytesInMemory(), 64u * 64u * 4u);
    const auto* bits = static_cast<const uint32_t*>(locked.bits);
    EXPECT_EQ(std::count(bits, bits + 64 * 64, 0u), 64 * 64);
    static_cast<uint32_t*>(locked.bits)[0] = 0xff00ff00u;
    ASSERT_EQ(target->unlockRect(0), GraphicsResult::Ok);
    ASSERT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
    EXPECT_EQ(pixels[0], 0xff00ff00u);
    EXPECT_EQ(pixels[1], 0u);

    // A texture that is not a target keeps its levels from the start, as before.
    std::shared_ptr<DeviceTexture> plain;
    ASSERT_EQ(device->createTexture(8, 8, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, plain), GraphicsResult::Ok);
    EXPECT_EQ(dynamic_cast<const MemoryTexture&>(*plain).bytesInMemory(), 8u * 8u * 4u);
}

TEST_F(GlGraphicsDeviceTest, ObjectsKeptPastTheirDeviceAndWindowLeaveTheNextDevicesObjectsAlone)
{
    // A buffer and a render target of an earlier device, on a window since closed, are dropped
    // while this device draws with its own: made in the same order, its objects carry the same
    // GL names, which must not be deleted here.
    const Vertex quad[] = {{-1, 1, 0.5f, 1, 1, 1, 1}, {1, 1, 0.5f, 1, 1, 1, 1}, {1, -1, 0.5f, 1, 1, 1, 1},
                           {-1, 1, 0.5f, 1, 1, 1, 1}, {1, -1, 0.5f, 1, 1, 1, 1}, {-1, -1, 0.5f, 1, 1, 1, 1}};
    SDL_Window* earlierWindow = nullptr;
    std::shared_ptr<GraphicsDevice> earlier;
    openDevice(earlierWindow, earlier);
    ASSERT_TRUE(earlier);
    auto keptBuffer = vertexBuffer(*earlier, quad);
    ASSERT_TRUE(keptBuffer);
    std::shared_ptr<DeviceTexture> keptTarget;
    ASSERT_EQ(earlier->createTexture(64, 64, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, keptTarget),
              GraphicsResult::Ok);
    earlier.reset();
    SDL_DestroyWindow(earlierWindow);

    auto vb = vertexBuffer(*device, quad);
    ASSERT_TRUE(vb);
    auto target = clearedTarget();
    keptBuffer.reset();
    keptTarget.reset();

    const std::vector<uint32_t> pixels = drawTwoTriangles(vb, target);
    ASSERT_EQ(pixels.size(), 64u * 64u);
    EXPECT_EQ(pixels[0], 0xffffffffu);
    EXPECT_EQ(pixels[32 * 64 + 32], 0xffffffffu);
    EXPECT_EQ(pixels[63 * 64 + 63], 0xffffffffu);
}

TEST_F(GlGraphicsDeviceTest, TexturesAreSampledWithTheirFirstRowAtTheTop)
{
    // Colour words 0xAARRGGBB, rows from the top: red, green / blue, white.
    const uint32_t texels[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
    auto texture = smallTexture(texels);
    ASSERT_TRUE(texture);
    auto effect = texturedEffect();
    ASSERT_TRUE(effect);
    EXPECT_EQ(quarters(drawTexturedQuad(*effect, texture)), std::vector<uint32_t>(texels, texels + 4));
}

TEST_F(GlGraphicsDeviceTest, AWrittenTextureLeavesNoCopyInMemoryAndReadsBackAtItsNextLock)
{
    const uint32_t texels[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
    auto texture = smallTexture(texels);
    ASSERT_TRUE(texture);
    const auto& memory = dynamic_cast<const MemoryTexture&>(*texture);
    EXPECT_EQ(memory.bytesInMemory(), 0u);

    // The next lock gives what was written, and a write of one texel keeps the others.
    LockedRect locked;
    ASSERT_EQ(texture->lockRect(0, locked, 0), GraphicsResult::Ok);
    const auto* bits = static_cast<const uint8_t*>(locked.bits);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(std::memcmp(bits + row * locked.pitch, texels + row * 2, 8), 0) << "row " << row;
    const uint32_t yellow = 0xffffff00;
    std::memcpy(static_cast<uint8_t*>(locked.bits) + locked.pitch + 4, &yellow, 4);
    ASSERT_EQ(texture->unlockRect(0), GraphicsResult::Ok);
    EXPECT_EQ(memory.bytesInMemory(), 0u);

    auto effect = texturedEffect();
    ASSERT_TRUE(effect);
    EXPECT_EQ(quarters(drawTexturedQuad(*effect, texture)),
              (std::vector<uint32_t>{texels[0], texels[1], texels[2], yellow}));
}

TEST_F(GlGraphicsDeviceTest, EffectsOfOneSourceDrawEachWithItsOwnValuesWhileAnyOfThemLives)
{
    // Effects of the same text share a program: each pass must hand it that effect's values, not
    // the last ones another effect gave it, and the program must outlive the first effect dropped.
    std::string tinted = test::texturedQuadEffect();
    const std::string plain = "c = texture(tex0, texCoord);";
    tinted.replace(tinted.find(plain), plain.size(), "c = texture(tex0, texCoord) * tint;");
    tinted = "float4 tint;\n" + tinted;
    const uint32_t white[4] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
    auto texture = smallTexture(white);
    ASSERT_TRUE(texture);
    auto tintedEffect = [&](const Float4& tint) {
        auto effect = texturedEffect(tinted);
        if (effect) {
            EXPECT_EQ(effect->setVector(effect->parameterByName("tint"), tint), GraphicsResult::Ok);
        }
        return effect;
    };
    auto red = tintedEffect({1, 0, 0, 1});
    auto green = tintedEffect({0, 1, 0, 1});
    ASSERT_TRUE(red && green);
    const std::vector<uint32_t> allRed(4, 0xffff0000);
    const std::vector<uint32_t> allGreen(4, 0xff00ff00);
    const std::vector<uint32_t> allYellow(4, 0xffffff00);
    EXPECT_EQ(quarters(drawTexturedQuad(*red, texture)), allRed);
    EXPECT_EQ(quarters(drawTexturedQuad(*green, texture)), allGreen);
    EXPECT_EQ(quarters(drawTexturedQuad(*red, texture)), allRed);
    green.reset();
    // Another program in use between: GL keeps a deleted program only while it is current.
    auto untinted = texturedEffect();
    ASSERT_TRUE(untinted);
    EXPECT_EQ(quarters(drawTexturedQuad(*untinted, texture)), std::vector<uint32_t>(white, white + 4));
    EXPECT_EQ(quarters(drawTexturedQuad(*red, texture)), allRed);
    auto yellow = tintedEffect({1, 1, 0, 1});
    ASSERT_TRUE(yellow);
    red.reset();
    EXPECT_EQ(quarters(drawTexturedQuad(*untinted, texture)), std::vector<uint32_t>(white, white + 4));
    EXPECT_EQ(quarters(drawTexturedQuad(*yellow, texture)), allYellow);
}

TEST_F(GlGraphicsDeviceTest, ProgramErrorsFailTheEffectWithTheirLine)
{
    const std::string source = "float Alpha;\n"
                               "technique T { pass P { vertex = v; fragment = f; } }\n"
                               "glsl v\n"
                               "void main() { gl_Position = vec4(Alpha); }\n"
                               "endglsl\n"
                               "glsl f\n"
                               "out vec4 c;\n"
                               "void main() { c = undefinedThing; }\n"
                               "endglsl\n";
    std::shared_ptr<DeviceEffect> effect;
    std::string errors;
    EXPECT_EQ(device->createEffect("broken", source, nullptr, effect, errors), GraphicsResult::InvalidData);
    EXPECT_FALSE(effect);
    EXPECT_NE(errors.find("fragment program f"), std::string::npos) << errors;
    EXPECT_NE(errors.find("undefinedThing"), std::string::npos) << errors;
    EXPECT_NE(errors.find(":8"), std::string::npos) << errors;
}

// Every printable character of the Latin, Greek and Cyrillic blocks: more glyphs than one atlas
// page of a 40-pixel font holds.
std::string manyCharacters()
{
    std::string text;
    auto add = [&](char32_t c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    for (char32_t c = 0x21; c < 0x7F; ++c)
        add(c);
    for (char32_t c = 0xA1; c < 0x180; ++c)
        add(c);
    for (char32_t c = 0x391; c < 0x3CA; ++c)
        add(c);
    for (char32_t c = 0x410; c < 0x450; ++c)
        add(c);
    return text;
}

TEST_F(GlGraphicsDeviceTest, TextFromTheGlyphAtlasMatchesTheSameLayoutDrawnOnTheCpu)
{
    test::useShippedFallback(FontLibrary::instance());
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({FontLibrary::fallbackFamily, 40, false, true}, font), GraphicsResult::Ok);
    const int width = 1024;
    const int height = 512;
    std::shared_ptr<DeviceTexture> target;
    ASSERT_EQ(device->createTexture(width, height, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target),
              GraphicsResult::Ok);
    const std::string text = manyCharacters();
    const Rect rect{3, 2, width - 5, height - 1};
    const uint32_t flags = TextFlags::WordBreak | TextFlags::Center;
    ArgbImage expected(width, height, 0);
    expected.drawText(TextLayout::make(font->rasterFont(), text, rect, flags), font->rasterFont(), 0xFFFFFFFF, rect);

    for (bool afterLoss : {false, true}) {
        if (afterLoss)
            font->onLostDevice();
        ASSERT_EQ(device->setRenderTarget(target), GraphicsResult::Ok);
        ASSERT_EQ(device->clear(ClearFlags::Target, 0, 1.0f, 0), GraphicsResult::Ok);
        ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
        Rect r = rect;
        EXPECT_GT(font->drawText(text, r, flags, 0xFFFFFFFF), 40 * 4);
        ASSERT_EQ(device->endScene(), GraphicsResult::Ok);
        std::vector<uint32_t> pixels;
        ASSERT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
        int differing = 0;
        int inked = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int gl = static_cast<int>(pixels[i] >> 24);
            const int cpu = static_cast<int>(expected.pixels()[i] >> 24);
            inked += cpu > 0 ? 1 : 0;
            differing += std::abs(gl - cpu) > 2 ? 1 : 0;
        }
        EXPECT_GT(inked, 10000);
        EXPECT_EQ(differing, 0) << (afterLoss ? "after a loss" : "first draw");
    }
    FontLibrary::instance().takeProblems();
}

TEST_F(GlGraphicsDeviceTest, TextDrawnInsideAPassLeavesThePassAsItWas)
{
    test::useShippedFallback(FontLibrary::instance());
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({FontLibrary::fallbackFamily, 16, true, true}, font), GraphicsResult::Ok);
    // The upper half of the target in opaque white, drawn after the text in the same pass.
    const Vertex quad[] = {{-1, 1, 0.5f, 1, 1, 1, 1}, {1, 1, 0.5f, 1, 1, 1, 1}, {1, 0, 0.5f, 1, 1, 1, 1},
                           {-1, 1, 0.5f, 1, 1, 1, 1}, {1, 0, 0.5f, 1, 1, 1, 1}, {-1, 0, 0.5f, 1, 1, 1, 1}};
    auto vb = vertexBuffer(*device, quad);
    ASSERT_TRUE(vb);
    auto target = clearedTarget();
    ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
    useVertexColorDeclaration();
    ASSERT_EQ(device->setStreamSource(0, vb, 0, sizeof(Vertex)), GraphicsResult::Ok);
    auto effect = beginVertexColor();
    ASSERT_TRUE(effect);
    Rect rect{0, 0, 64, 64};
    EXPECT_GT(font->drawText("MMMM MMMM MMMM MMMM", rect, TextFlags::WordBreak, 0xFFFF0000), 0);
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
    ASSERT_EQ(effect->endPass(), GraphicsResult::Ok);
    ASSERT_EQ(effect->end(), GraphicsResult::Ok);
    ASSERT_EQ(device->endScene(), GraphicsResult::Ok);
    std::vector<uint32_t> pixels;
    ASSERT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
    int white = 0;
    int red = 0;
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(row) * 64 + x];
            if (row < 32)
                white += p == 0xffffffffu ? 1 : 0;
            else
                red += ((p >> 16) & 0xFF) > 0xC0 && (p & 0xFF) < 0x40 ? 1 : 0;
        }
    // The quad covers the text's first lines entirely; the lines below it stay red on blue.
    EXPECT_EQ(white, 64 * 32);
    EXPECT_GT(red, 20);
    FontLibrary::instance().takeProblems();
}

TEST_F(GlGraphicsDeviceTest, ATextDrawnAfterALongerOneOfTheSameFontInksOnlyItsOwnGlyphs)
{
    test::useShippedFallback(FontLibrary::instance());
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({FontLibrary::fallbackFamily, 16, true, true}, font), GraphicsResult::Ok);
    auto target = clearedTarget();
    const auto draw = [&](const char* text) {
        EXPECT_EQ(device->clear(ClearFlags::Target, 0xff0000ff, 1.0f, 0), GraphicsResult::Ok);
        EXPECT_EQ(device->beginScene(), GraphicsResult::Ok);
        Rect rect{0, 0, 64, 64};
        EXPECT_GT(font->drawText(text, rect, TextFlags::WordBreak, 0xFFFF0000), 0);
        EXPECT_EQ(device->endScene(), GraphicsResult::Ok);
        std::vector<uint32_t> pixels;
        EXPECT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
        return pixels;
    };
    // Red ink in the target's lower half, where the long text's later lines lie.
    const auto inkBelowFirstLine = [](const std::vector<uint32_t>& pixels) {
        int red = 0;
        for (size_t i = 32 * 64; i < pixels.size(); ++i)
            red += ((pixels[i] >> 16) & 0xFF) > 0x80 ? 1 : 0;
        return red;
    };
    EXPECT_GT(inkBelowFirstLine(draw("MMMM MMMM MMMM MMMM")), 20);
    const std::vector<uint32_t> shorter = draw("M");
    EXPECT_TRUE(test::saveTestPicture("GlGraphicsDeviceTest-text-after-a-longer-one", 64, 64, shorter));
    EXPECT_EQ(inkBelowFirstLine(shorter), 0);
    FontLibrary::instance().takeProblems();
}

// One frame drawn into the back buffer, kept, cleared over and put back, then read: a triangle the
// screen winds clockwise in the top-left quarter, one wound the other way in the bottom-right
// (the pass culls counter-clockwise), a near yellow quad in the top-right quarter with a far
// magenta one drawn after it, and a text clipped to rows 36 to 45 of the bottom-left quarter.
std::vector<uint32_t> drawCullDepthAndTextFrame(GraphicsDevice& device, DeviceEffect& effect, DeviceFont& font)
{
    auto clip = [](float screenX, float screenY, float z, uint32_t argb) {
        const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
        return Vertex{screenX / 32.0f - 1.0f, 1.0f - screenY / 32.0f, z, channel(16), channel(8), channel(0), 1.0f};
    };
    const uint32_t red = 0xffff0000, green = 0xff00ff00, yellow = 0xffffff00, magenta = 0xffff00ff;
    const Vertex vertices[] = {
        clip(4, 4, 0.5f, red), clip(28, 4, 0.5f, red), clip(4, 28, 0.5f, red),
        clip(36, 36, 0.5f, green), clip(36, 60, 0.5f, green), clip(60, 36, 0.5f, green),
        clip(34, 2, 0.2f, yellow), clip(62, 2, 0.2f, yellow), clip(62, 30, 0.2f, yellow),
        clip(34, 2, 0.2f, yellow), clip(62, 30, 0.2f, yellow), clip(34, 30, 0.2f, yellow),
        clip(34, 2, 0.8f, magenta), clip(62, 2, 0.8f, magenta), clip(62, 30, 0.8f, magenta),
        clip(34, 2, 0.8f, magenta), clip(62, 30, 0.8f, magenta), clip(34, 30, 0.8f, magenta)};
    std::vector<uint32_t> pixels;
    auto vb = vertexBuffer(device, vertices);
    std::shared_ptr<DeviceVertexDeclaration> declaration;
    if (!vb || device.createVertexDeclaration({VertexElement{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
                                                VertexElement{0, 12, DeclType::Float4, 0, DeclUsage::Color, 0},
                                                VertexElement::end()},
                                               declaration) != GraphicsResult::Ok)
        return pixels;
    EXPECT_EQ(device.setRenderTarget(nullptr), GraphicsResult::Ok);
    EXPECT_EQ(device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xff0000ff, 1.0f, 0), GraphicsResult::Ok);
    EXPECT_EQ(device.beginScene(), GraphicsResult::Ok);
    EXPECT_EQ(device.setVertexDeclaration(declaration), GraphicsResult::Ok);
    EXPECT_EQ(device.setStreamSource(0, vb, 0, sizeof(Vertex)), GraphicsResult::Ok);
    EffectHandle technique;
    uint32_t passes = 0;
    EXPECT_EQ(effect.findNextValidTechnique({}, technique), GraphicsResult::Ok);
    EXPECT_EQ(effect.setTechnique(technique), GraphicsResult::Ok);
    EXPECT_EQ(effect.begin(passes), GraphicsResult::Ok);
    EXPECT_EQ(effect.beginPass(0), GraphicsResult::Ok);
    EXPECT_EQ(effect.setMatrix(effect.parameterByName("WorldViewProjMat"), Float4x4::identity()), GraphicsResult::Ok);
    EXPECT_EQ(effect.commitChanges(), GraphicsResult::Ok);
    EXPECT_EQ(device.drawPrimitive(PrimitiveType::TriangleList, 0, 6), GraphicsResult::Ok);
    EXPECT_EQ(effect.endPass(), GraphicsResult::Ok);
    EXPECT_EQ(effect.end(), GraphicsResult::Ok);
    Rect rect{2, 36, 30, 46};
    EXPECT_GT(font.drawText("MMMM MMMM MMMM MMMM MMMM MMMM", rect, TextFlags::WordBreak, 0xFFFFFFFF), 0);
    EXPECT_EQ(device.endScene(), GraphicsResult::Ok);
    EXPECT_EQ(device.keepBackBuffer(), GraphicsResult::Ok);
    EXPECT_EQ(device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xff000000, 1.0f, 0), GraphicsResult::Ok);
    EXPECT_EQ(device.restoreKeptBackBuffer(), GraphicsResult::Ok);
    if (device.getBackBufferData(pixels) != GraphicsResult::Ok || pixels.size() != 64u * 64u)
        pixels.clear();
    return pixels;
}

TEST_F(GlGraphicsDeviceTest, TheWindowDrawnIntoDirectlyShowsWhatABackBufferOfItsOwnShows)
{
    test::useShippedFallback(FontLibrary::instance());
    std::string source = readEffect("vertexcolor.fx");
    const size_t cull = source.find("cull = none;");
    ASSERT_NE(cull, std::string::npos);
    source.replace(cull, 12, "cull = ccw;");
    // The fixture's device has a back buffer of its window's size: the window's own. A window of
    // another size gets a device whose back buffer is a framebuffer of its own, 64 x 64 too.
    SDL_Window* largerWindow = nullptr;
    std::vector<uint32_t> pictures[2];
    for (int own = 0; own < 2; ++own) {
        std::shared_ptr<GraphicsDevice> drawing = device;
        if (own) {
            device.reset();
            openDevice(largerWindow, drawing, 80, 72);
            ASSERT_TRUE(drawing);
        }
        std::shared_ptr<DeviceEffect> effect;
        std::string errors;
        ASSERT_EQ(drawing->createEffect("culling", source, nullptr, effect, errors), GraphicsResult::Ok) << errors;
        std::shared_ptr<DeviceFont> font;
        ASSERT_EQ(drawing->createFont({FontLibrary::fallbackFamily, 10, true, true}, font), GraphicsResult::Ok);
        pictures[own] = drawCullDepthAndTextFrame(*drawing, *effect, *font);
        EXPECT_TRUE(test::saveTestPicture(own ? "GlGraphicsDeviceTest-back-buffer-of-its-own"
                                              : "GlGraphicsDeviceTest-back-buffer-in-the-window",
                                          64, 64, pictures[own]));
        const std::vector<uint32_t>& pixels = pictures[own];
        ASSERT_EQ(pixels.size(), 64u * 64u);
        auto at = [&](int x, int row) { return pixels[static_cast<size_t>(row) * 64 + x] | 0xff000000u; };
        EXPECT_EQ(at(8, 8), 0xffff0000u) << own;    // the clockwise triangle, at the top left
        EXPECT_EQ(at(40, 40), 0xff0000ffu) << own;  // the counter-clockwise one, culled
        EXPECT_EQ(at(48, 16), 0xffffff00u) << own;  // the near quad; the far one behind it
        int inkInRows = 0;
        int inkOutside = 0;
        for (int row = 32; row < 64; ++row)
            for (int x = 0; x < 32; ++x) {
                const bool ink = ((at(x, row) >> 8) & 0xFF) > 0x80;
                (row >= 36 && row < 46 && x >= 2 && x < 30 ? inkInRows : inkOutside) += ink ? 1 : 0;
            }
        EXPECT_GT(inkInRows, 20) << own;
        EXPECT_EQ(inkOutside, 0) << own;
    }
    // Colour for colour; the window keeps no alpha of its own, so alpha is left out.
    for (std::vector<uint32_t>& picture : pictures)
        for (uint32_t& pixel : picture)
            pixel |= 0xff000000u;
    EXPECT_TRUE(pictures[0] == pictures[1]);
    if (largerWindow)
        SDL_DestroyWindow(largerWindow);
    FontLibrary::instance().takeProblems();
}

// A kept copy is put back where it was taken, colour and depth, whole or within a draw region, and
// a keep within a region changes the copy only there; a copy of the colour alone puts back no
// depth; on the window's own framebuffer (which counts its rows from the bottom) as on a back
// buffer of its own. The picture: quadrants of four colours,
// the top two near, the bottom two far; the regions straddle the quadrants' edges, so a copy
// turned upside down or shifted shows.
TEST_F(GlGraphicsDeviceTest, AKeptCopyIsPutBackWhereItWasTakenWholeOrWithinARegion)
{
    const uint32_t red = 0xffff0000, green = 0xff00ff00, yellow = 0xffffff00, magenta = 0xffff00ff;
    const uint32_t blue = 0xff0000ff, cyan = 0xff00ffff, white = 0xffffffff, black = 0xff000000;
    const Vertex farQuad[] = {{-1, 1, 0.5f, 1, 1, 1, 1}, {1, 1, 0.5f, 1, 1, 1, 1},  {1, -1, 0.5f, 1, 1, 1, 1},
                              {-1, 1, 0.5f, 1, 1, 1, 1}, {1, -1, 0.5f, 1, 1, 1, 1}, {-1, -1, 0.5f, 1, 1, 1, 1}};
    SDL_Window* largerWindow = nullptr;
    for (int own = 0; own < 2; ++own) {
        if (own) {
            device.reset();
            openDevice(largerWindow, device, 80, 72);
            ASSERT_TRUE(device);
        }
        GraphicsDevice& d = *device;
        const auto fill = [&](const std::optional<Rect>& region, uint32_t colour, float z) {
            EXPECT_EQ(d.setDrawRegion(region), GraphicsResult::Ok);
            EXPECT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, colour, z, 0), GraphicsResult::Ok);
        };
        const auto read = [&](const char* name) {
            EXPECT_EQ(d.setDrawRegion(std::nullopt), GraphicsResult::Ok);
            std::vector<uint32_t> pixels;
            EXPECT_EQ(d.getBackBufferData(pixels), GraphicsResult::Ok);
            pixels.resize(64u * 64u);
            EXPECT_TRUE(test::saveTestPicture(std::string("GlGraphicsDeviceTest-kept-copy-") + name +
                                                  (own ? "-own-back-buffer" : "-window"),
                                              64, 64, pixels));
            for (uint32_t& pixel : pixels)
                pixel |= 0xff000000u; // the window keeps no alpha of its own
            return pixels;
        };
        struct Pixel {
            int x, row;
            uint32_t colour;
        };
        const auto expectPixels = [&](const std::vector<uint32_t>& pixels, std::initializer_list<Pixel> table) {
            for (const Pixel& p : table)
                EXPECT_EQ(pixels[static_cast<size_t>(p.row) * 64 + static_cast<size_t>(p.x)], p.colour)
                    << "own " << own << " at " << p.x << "," << p.row;
        };
        ASSERT_EQ(d.setRenderTarget(nullptr), GraphicsResult::Ok);
        fill(std::nullopt, black, 1.0f);
        fill(Rect{0, 0, 32, 32}, red, 0.25f);
        fill(Rect{32, 0, 64, 32}, green, 0.25f);
        fill(Rect{0, 32, 32, 64}, yellow, 1.0f);
        fill(Rect{32, 32, 64, 64}, magenta, 1.0f);
        ASSERT_EQ(d.setDrawRegion(std::nullopt), GraphicsResult::Ok);
        ASSERT_EQ(d.keepBackBuffer(), GraphicsResult::Ok);

        auto vb = vertexBuffer(d, farQuad);
        ASSERT_TRUE(vb);
        // A white quad over the draw region, or everything, depth tested.
        const auto drawFarQuad = [&] {
            ASSERT_EQ(d.beginScene(), GraphicsResult::Ok);
            drawVertexColorTriangles(vb);
            ASSERT_EQ(d.endScene(), GraphicsResult::Ok);
        };

        // Put back within a region, then a far quad over everything: it shows only where the
        // region's depth came back far, and nowhere outside the region.
        fill(std::nullopt, blue, 1.0f);
        ASSERT_EQ(d.setDrawRegion(Rect{8, 20, 40, 44}), GraphicsResult::Ok);
        ASSERT_EQ(d.restoreKeptBackBuffer(), GraphicsResult::Ok);
        drawFarQuad();
        expectPixels(read("region-put-back"),
                     {
                         {8, 20, red}, {31, 31, red}, {32, 20, green}, {39, 31, green}, // near: the quad behind
                         {8, 32, white}, {39, 43, white},                               // far: the quad in front
                         {7, 30, blue}, {40, 30, blue}, {20, 19, blue}, {20, 44, blue}, // just outside the region
                         {0, 0, blue}, {63, 63, blue},
                     });

        // Kept within a region: the copy changes there alone.
        fill(Rect{44, 4, 60, 12}, cyan, 1.0f);
        ASSERT_EQ(d.keepBackBuffer(), GraphicsResult::Ok);
        fill(std::nullopt, black, 1.0f);
        ASSERT_EQ(d.restoreKeptBackBuffer(), GraphicsResult::Ok);
        expectPixels(read("region-kept"),
                     {
                         {44, 4, cyan}, {59, 11, cyan}, {43, 8, green}, {60, 8, green}, {50, 3, green},
                         {50, 12, green}, {8, 8, red}, {8, 56, yellow}, {50, 56, magenta}, {50, 51, magenta},
                     });

        // A copy of the colour alone puts the colour back and leaves the depth as it was (far
        // here): the far quad drawn after it covers the near quadrants too. Kept again with its
        // depth, the copy is made anew and puts the near depth back. Each kept from the picture
        // above, put back whole from the first copy.
        for (const auto parts : {GraphicsDevice::KeptParts::Colour, GraphicsDevice::KeptParts::ColourAndDepth}) {
            const bool depth = parts == GraphicsDevice::KeptParts::ColourAndDepth;
            ASSERT_EQ(d.restoreKeptBackBuffer(), GraphicsResult::Ok);
            ASSERT_EQ(d.keepBackBuffer(1, parts), GraphicsResult::Ok);
            fill(std::nullopt, blue, 1.0f);
            ASSERT_EQ(d.restoreKeptBackBuffer(1), GraphicsResult::Ok);
            expectPixels(read(depth ? "colour-and-depth-put-back" : "colour-put-back"),
                         {{8, 8, red}, {50, 20, green}, {50, 8, cyan}, {8, 56, yellow}, {50, 56, magenta}});
            drawFarQuad();
            expectPixels(read(depth ? "colour-and-depth-then-quad" : "colour-then-quad"),
                         {{8, 8, depth ? red : white}, {50, 20, depth ? green : white}, {8, 56, white},
                          {50, 56, white}});
        }
    }
    device.reset();
    if (largerWindow)
        SDL_DestroyWindow(largerWindow);
}

// The offscreen window is a surface no swap touches, and a back buffer of the device's own is only
// copied to the window: after a present (either kind) either still holds the frame, and the device
// says so until something reaches the back buffer. Asked not to count on it, the device never says
// so and makes no present that keeps it.
TEST_F(GlGraphicsDeviceTest, APresentedFrameIsHeldByTheBackBufferUntilSomethingReachesIt)
{
    const uint32_t red = 0xffff0000, blue = 0xff0000ff;
    const Vertex quad[] = {{-1, 1, 0.5f, 1, 1, 1, 1}, {1, 1, 0.5f, 1, 1, 1, 1},  {1, -1, 0.5f, 1, 1, 1, 1},
                           {-1, 1, 0.5f, 1, 1, 1, 1}, {1, -1, 0.5f, 1, 1, 1, 1}, {-1, -1, 0.5f, 1, 1, 1, 1}};
    std::shared_ptr<DeviceTexture> target;
    ASSERT_EQ(device->createTexture(64, 64, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target),
              GraphicsResult::Ok);
    auto vb = vertexBuffer(*device, quad);
    ASSERT_TRUE(vb);
    test::useShippedFallback(FontLibrary::instance());
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({FontLibrary::fallbackFamily, 16, true, true}, font), GraphicsResult::Ok);
    struct Touch {
        const char* name;
        std::function<void(GraphicsDevice&)> act;
        bool stillHeld;
    };
    const auto text = [&] {
        Rect rect{0, 0, 64, 64};
        EXPECT_GT(font->drawText("MMMM", rect, 0, blue), 0);
    };
    const auto sceneOn = [&](GraphicsDevice& d, std::shared_ptr<DeviceTexture> on, bool draw) {
        ASSERT_EQ(d.setRenderTarget(std::move(on)), GraphicsResult::Ok);
        ASSERT_EQ(d.beginScene(), GraphicsResult::Ok);
        if (draw)
            drawVertexColorTriangles(vb);
        ASSERT_EQ(d.endScene(), GraphicsResult::Ok);
        ASSERT_EQ(d.setRenderTarget(nullptr), GraphicsResult::Ok);
    };
    const Touch touches[] = {
        {"nothing", [](GraphicsDevice&) {}, true},
        {"read back",
         [](GraphicsDevice& d) {
             std::vector<uint32_t> p;
             EXPECT_EQ(d.getBackBufferData(p), GraphicsResult::Ok);
         },
         true},
        {"kept", [](GraphicsDevice& d) { EXPECT_EQ(d.keepBackBuffer(), GraphicsResult::Ok); }, true},
        {"target and region set",
         [](GraphicsDevice& d) {
             EXPECT_EQ(d.setRenderTarget(nullptr), GraphicsResult::Ok);
             EXPECT_EQ(d.setDrawRegion(Rect{0, 0, 8, 8}), GraphicsResult::Ok);
             EXPECT_EQ(d.setDrawRegion(std::nullopt), GraphicsResult::Ok);
         },
         true},
        {"render target cleared and drawn",
         [&](GraphicsDevice& d) {
             ASSERT_EQ(d.setRenderTarget(target), GraphicsResult::Ok);
             EXPECT_EQ(d.clear(ClearFlags::Target, blue, 1.0f, 0), GraphicsResult::Ok);
             sceneOn(d, target, true);
         },
         true},
        {"cleared",
         [&](GraphicsDevice& d) { EXPECT_EQ(d.clear(ClearFlags::Target, blue, 1.0f, 0), GraphicsResult::Ok); }, false},
        {"depth cleared",
         [&](GraphicsDevice& d) { EXPECT_EQ(d.clear(ClearFlags::ZBuffer, 0, 1.0f, 0), GraphicsResult::Ok); }, false},
        {"scene begun", [&](GraphicsDevice& d) { sceneOn(d, nullptr, false); }, false},
        {"drawn", [&](GraphicsDevice& d) { sceneOn(d, nullptr, true); }, false},
        {"text drawn into a render target",
         [&](GraphicsDevice& d) {
             ASSERT_EQ(d.setRenderTarget(target), GraphicsResult::Ok);
             ASSERT_EQ(d.beginScene(), GraphicsResult::Ok);
             text();
             ASSERT_EQ(d.endScene(), GraphicsResult::Ok);
             ASSERT_EQ(d.setRenderTarget(nullptr), GraphicsResult::Ok);
         },
         true},
        {"text drawn outside a scene", [&](GraphicsDevice&) { text(); }, false},
        {"text drawn in a scene begun on a render target",
         [&](GraphicsDevice& d) {
             ASSERT_EQ(d.setRenderTarget(target), GraphicsResult::Ok);
             ASSERT_EQ(d.beginScene(), GraphicsResult::Ok);
             ASSERT_EQ(d.setRenderTarget(nullptr), GraphicsResult::Ok);
             text();
             ASSERT_EQ(d.endScene(), GraphicsResult::Ok);
         },
         false},
        {"put back", [](GraphicsDevice& d) { EXPECT_EQ(d.restoreKeptBackBuffer(), GraphicsResult::Ok); }, false},
        {"reset", [](GraphicsDevice& d) { EXPECT_EQ(d.reset(d.presentParameters()), GraphicsResult::Ok); }, false},
    };
    SDL_Window* largerWindow = nullptr;
    for (int own = 0; own < 2; ++own) {
        if (own) {
            target.reset();
            vb.reset();
            font.reset();
            device.reset();
            openDevice(largerWindow, device, 80, 72);
            ASSERT_TRUE(device);
            ASSERT_EQ(
                device->createTexture(64, 64, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target),
                GraphicsResult::Ok);
            vb = vertexBuffer(*device, quad);
            ASSERT_TRUE(vb);
            ASSERT_EQ(device->createFont({FontLibrary::fallbackFamily, 16, true, true}, font), GraphicsResult::Ok);
        }
        GraphicsDevice& d = *device;
        for (const bool counted : {true, false}) {
            PresentParameters asked = d.presentParameters();
            asked.keepPresentedFrame = counted;
            ASSERT_EQ(d.reset(asked), GraphicsResult::Ok);
            EXPECT_EQ(d.canPresentKeepingBackBuffer(), counted) << "own " << own;
            for (const bool keeping : {false, true})
            for (const Touch& touch : touches) {
                SCOPED_TRACE(std::string(touch.name) + (own ? ", own back buffer" : ", window") +
                             (counted ? "" : ", not counted on") + (keeping ? ", present keeping" : ""));
                ASSERT_EQ(d.setRenderTarget(nullptr), GraphicsResult::Ok);
                ASSERT_EQ(d.clear(ClearFlags::Target | ClearFlags::ZBuffer, red, 1.0f, 0), GraphicsResult::Ok);
                ASSERT_EQ(d.keepBackBuffer(), GraphicsResult::Ok);
                EXPECT_FALSE(d.backBufferHoldsPresentedFrame());
                if (keeping && !counted) {
                    EXPECT_EQ(d.presentKeepingBackBuffer(), GraphicsResult::NotAvailable);
                    continue;
                }
                ASSERT_EQ(keeping ? d.presentKeepingBackBuffer() : d.present(), GraphicsResult::Ok);
                EXPECT_EQ(d.backBufferHoldsPresentedFrame(), counted);
                if (counted) {
                    // What it says is so: every pixel is still the frame's.
                    std::vector<uint32_t> pixels;
                    ASSERT_EQ(d.getBackBufferData(pixels), GraphicsResult::Ok);
                    pixels.resize(64u * 64u);
                    EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(),
                                            [&](uint32_t p) { return (p | 0xff000000u) != red; }),
                              0);
                }
                touch.act(d);
                EXPECT_EQ(d.backBufferHoldsPresentedFrame(), counted && touch.stillHeld);
                if (d.backBufferHoldsPresentedFrame()) {
                    std::vector<uint32_t> pixels;
                    ASSERT_EQ(d.getBackBufferData(pixels), GraphicsResult::Ok);
                    pixels.resize(64u * 64u);
                    EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(),
                                            [&](uint32_t p) { return (p | 0xff000000u) != red; }),
                              0);
                }
            }
        }
    }
    target.reset();
    vb.reset();
    font.reset();
    device.reset();
    if (largerWindow)
        SDL_DestroyWindow(largerWindow);
    FontLibrary::instance().takeProblems();
}

// An effect's program is deleted with the last effect that uses it, while it may still be the one
// GL has in use (a pass ended leaves it so). Text drawn then, into the back buffer or a render
// target, in a scene or outside one, is drawn, and leaves the device's next calls working.
TEST_F(GlGraphicsDeviceTest, TextDrawnAfterTheEffectInUseWasDeletedLeavesTheNextCallsWorking)
{
    test::useShippedFallback(FontLibrary::instance());
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({FontLibrary::fallbackFamily, 16, true, true}, font), GraphicsResult::Ok);
    const Vertex quad[] = {{-1, 1, 0.5f, 1, 1, 1, 1}, {1, 1, 0.5f, 1, 1, 1, 1},  {1, -1, 0.5f, 1, 1, 1, 1},
                           {-1, 1, 0.5f, 1, 1, 1, 1}, {1, -1, 0.5f, 1, 1, 1, 1}, {-1, -1, 0.5f, 1, 1, 1, 1}};
    auto vb = vertexBuffer(*device, quad);
    ASSERT_TRUE(vb);
    const uint32_t red = 0xffff0000;
    struct Case {
        const char* name;
        bool onTarget;
        // The effect is deleted in its pass rather than after it ended.
        bool inPass;
        bool inScene;
    };
    const Case cases[] = {
        {"back buffer, after the pass", false, false, true},
        {"back buffer, in the pass", false, true, true},
        {"back buffer, outside a scene", false, false, false},
        {"render target, after the pass", true, false, true},
        {"render target, in the pass", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<DeviceTexture> target = c.onTarget ? clearedTarget() : nullptr;
        ASSERT_EQ(device->setRenderTarget(target), GraphicsResult::Ok);
        ASSERT_EQ(device->clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xff0000ff, 1.0f, 0), GraphicsResult::Ok);
        ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
        useVertexColorDeclaration();
        ASSERT_EQ(device->setStreamSource(0, vb, 0, sizeof(Vertex)), GraphicsResult::Ok);
        auto effect = beginVertexColor();
        ASSERT_TRUE(effect);
        ASSERT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
        if (!c.inPass) {
            ASSERT_EQ(effect->endPass(), GraphicsResult::Ok);
            ASSERT_EQ(effect->end(), GraphicsResult::Ok);
        }
        effect.reset();
        if (!c.inScene) {
            ASSERT_EQ(device->endScene(), GraphicsResult::Ok);
        }
        Rect rect{0, 0, 64, 64};
        EXPECT_GT(font->drawText("MMMM MMMM MMMM MMMM", rect, TextFlags::WordBreak, red), 0);
        if (c.inScene) {
            ASSERT_EQ(device->endScene(), GraphicsResult::Ok);
        }

        // Red text over the white quad.
        std::vector<uint32_t> pixels;
        ASSERT_EQ(c.onTarget ? device->getRenderTargetData(target, pixels) : device->getBackBufferData(pixels),
                  GraphicsResult::Ok);
        pixels.resize(64u * 64u);
        if (c.onTarget && c.inPass) {
            EXPECT_TRUE(test::saveTestPicture("GlGraphicsDeviceTest-text-after-the-effect-in-use-was-deleted", 64, 64,
                                              pixels));
        }
        EXPECT_GT(std::count_if(pixels.begin(), pixels.end(),
                                [](uint32_t p) { return ((p >> 16) & 0xFF) > 0xC0 && (p & 0xFF) < 0x40; }),
                  20);
        // The next calls: a clear, and a draw through an effect of the same program made anew.
        EXPECT_EQ(device->clear(ClearFlags::Target, 0xff000000, 1.0f, 0), GraphicsResult::Ok);
        ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
        auto again = beginVertexColor();
        ASSERT_TRUE(again);
        EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), GraphicsResult::Ok);
        ASSERT_EQ(again->endPass(), GraphicsResult::Ok);
        ASSERT_EQ(again->end(), GraphicsResult::Ok);
        ASSERT_EQ(device->endScene(), GraphicsResult::Ok);
        ASSERT_EQ(c.onTarget ? device->getRenderTargetData(target, pixels) : device->getBackBufferData(pixels),
                  GraphicsResult::Ok);
        EXPECT_EQ(pixels[32 * 64 + 32] | 0xff000000u, 0xffffffffu);
    }
    ASSERT_EQ(device->setRenderTarget(nullptr), GraphicsResult::Ok);
    font.reset();
    vb.reset();
    FontLibrary::instance().takeProblems();
}

} // namespace
} // namespace vx::platform
