/*
 * Runs the headless device through the life of a frame and checks the results it answers and the
 * state it records. The fixture creates a 64x32 device; a test sets up resources, makes device
 * calls in valid or invalid order, and reads draws, texts and counters from device->state(). Draws
 * need an open scene and vertices within the bound buffer, and an effect needs its technique,
 * begin and pass calls in order. Losses and single failures are produced on demand through
 * simulateLoss, allowReset and failNext.
 */
#include "platform/graphics/EffectParser.h"
#include "platform/graphics/TextFlags.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "platform/headless/HeadlessGraphicsSystem.h"

#include "ShippedFonts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vx::platform {
namespace {

// Effect source with one technique of two passes. P0 names no render states while P1 sets four, so
// a recorded draw shows which pass was active. There is deliberately no parameter called Time,
// because a test looks that name up to see the lookup fail.
const char* const colourEffect = R"(
float4x4 WorldViewProjMat;
float4 color = 1, 1, 1, 1;
float Alpha = 1;
technique Main { pass P0 { vertex = vs; fragment = fs; } pass P1 { vertex = vs; fragment = fs; blend = additive;
    blendAlpha = over; colorWrite = rgb; depthBias = -0.001; } }
glsl vs
void main() {}
endglsl
glsl fs
void main() {}
endglsl
)";

class HeadlessGraphicsDeviceTest : public ::testing::Test {
protected:
    HeadlessGraphicsDeviceTest()
    {
        PresentParameters pp;
        pp.backBufferWidth = 64;
        pp.backBufferHeight = 32;
        pp.backBufferFormat = PixelFormat::X8R8G8B8;
        std::shared_ptr<GraphicsDevice> made;
        // A fatal assertion returns from its function and cannot be used in a constructor, hence
        // EXPECT here.
        EXPECT_EQ(system.createDevice(pp, VertexProcessing::Mixed, made), GraphicsResult::Ok);
        // createDevice hands out the general interface; the cast gives the tests state(),
        // simulateLoss() and allowReset().
        device = std::dynamic_pointer_cast<HeadlessGraphicsDevice>(made);
    }

    // Leaves the device ready to draw one triangle: a filled vertex buffer on stream 0 and a
    // matching declaration. It does not open a scene, so a caller has to do that before drawing.
    // The buffer is returned so that a test can hold on to it.
    std::shared_ptr<DeviceVertexBuffer> triangle()
    {
        std::shared_ptr<DeviceVertexBuffer> vb;
        EXPECT_EQ(device->createVertexBuffer(36, 0, Pool::Managed, vb), GraphicsResult::Ok);
        void* data = nullptr;
        EXPECT_EQ(vb->lock(0, 0, 0, data), GraphicsResult::Ok);
        // Three vertices of three floats are 9 * 4 = 36 bytes, exactly the size of the buffer, so
        // the copy fills it to the end.
        const float v[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        std::memcpy(data, v, sizeof v);
        EXPECT_EQ(vb->unlock(), GraphicsResult::Ok);
        std::shared_ptr<DeviceVertexDeclaration> decl;
        EXPECT_EQ(device->createVertexDeclaration({VertexElement{}, VertexElement::end()}, decl), GraphicsResult::Ok);
        EXPECT_EQ(device->setVertexDeclaration(decl), GraphicsResult::Ok);
        // The stride of 12 bytes is one position of three floats; the range checks on draws depend
        // on it, since 36 / 12 gives three vertices.
        EXPECT_EQ(device->setStreamSource(0, vb, 0, 12), GraphicsResult::Ok);
        return vb;
    }

    HeadlessGraphicsSystem system;
    std::shared_ptr<HeadlessGraphicsDevice> device;
};

TEST_F(HeadlessGraphicsDeviceTest, RecordsDrawsWithTheEffectPassAndCommittedValues)
{
    auto vb = triangle();
    std::shared_ptr<DeviceEffect> effect;
    std::string errors;
    ASSERT_EQ(device->createEffect("colour", colourEffect, nullptr, effect, errors), GraphicsResult::Ok) << errors;
    EffectHandle technique;
    // An empty handle starts the search at the beginning, so the first valid technique comes back.
    ASSERT_EQ(effect->findNextValidTechnique({}, technique), GraphicsResult::Ok);
    ASSERT_EQ(effect->setTechnique(technique), GraphicsResult::Ok);
    EffectHandle color = effect->parameterByName("color");
    ASSERT_TRUE(color);
    // An unknown name gives an empty handle, and setting a value through such a handle is refused
    // rather than ignored.
    EXPECT_FALSE(effect->parameterByName("Time"));
    EXPECT_EQ(effect->setFloat(effect->parameterByName("Time"), 1), GraphicsResult::InvalidCall);

    uint32_t passes = 0;
    ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
    ASSERT_EQ(effect->begin(passes), GraphicsResult::Ok);
    EXPECT_EQ(passes, 2u);
    ASSERT_EQ(effect->beginPass(1), GraphicsResult::Ok);
    // A value set while a pass is open stays pending until commitChanges, so the next draw still
    // sees the old one.
    EXPECT_EQ(effect->setVector(color, {0.25f, 0.5f, 0.75f, 1}), GraphicsResult::Ok);
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 1), GraphicsResult::Ok);  // not committed yet
    EXPECT_EQ(effect->commitChanges(), GraphicsResult::Ok);
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 1), GraphicsResult::Ok);
    EXPECT_EQ(effect->endPass(), GraphicsResult::Ok);
    EXPECT_EQ(effect->end(), GraphicsResult::Ok);
    // This draw comes after end(), so it must be recorded without an effect.
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 1), GraphicsResult::Ok);
    ASSERT_EQ(device->endScene(), GraphicsResult::Ok);

    const auto& draws = device->state().draws;
    ASSERT_EQ(draws.size(), 3u);
    ASSERT_TRUE(draws[0].effect);
    EXPECT_EQ(draws[0].effect->effect, "colour");
    EXPECT_EQ(draws[0].effect->technique, "Main");
    EXPECT_EQ(draws[0].effect->pass, "P1");
    // The pass's render states are recorded with it.
    EXPECT_EQ(draws[0].effect->states.blend, BlendMode::Additive);
    EXPECT_EQ(draws[0].effect->states.blendAlpha, BlendMode::Over);
    // The source says rgb, so red, green and blue are written and alpha is not.
    EXPECT_EQ(draws[0].effect->states.colorWrite, (ColorWriteMask{true, true, true, false}));
    EXPECT_EQ(draws[0].effect->states.depthBias, -0.001f);
    // The first draw holds the default from the effect source, because the new colour was set but
    // not committed.
    EXPECT_EQ(draws[0].effect->values.at("color"), (std::vector<float>{1, 1, 1, 1}));
    // Each record keeps its own values: the commit between the two draws changes the second and
    // leaves the first as it was.
    EXPECT_EQ(draws[1].effect->values.at("color"), (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FALSE(draws[2].effect);
    // One triangle reads 3 vertices of 12 bytes, and the record keeps those 36 bytes.
    EXPECT_EQ(draws[1].vertices.size(), 36u);
}

// Walks the effect through its states and tries a wrong call in several of them. The valid order
// is setTechnique, begin, beginPass, endPass, end. A refused call must leave the state unchanged,
// since the valid steps that follow are expected to succeed on the same effect.
TEST_F(HeadlessGraphicsDeviceTest, EffectProtocolMisuseIsRefused)
{
    std::shared_ptr<DeviceEffect> effect;
    std::string errors;
    ASSERT_EQ(device->createEffect("colour", colourEffect, nullptr, effect, errors), GraphicsResult::Ok);
    uint32_t passes = 0;
    EXPECT_EQ(effect->begin(passes), GraphicsResult::InvalidCall);  // no technique yet
    ASSERT_EQ(effect->setTechnique(effect->techniqueByName("Main")), GraphicsResult::Ok);
    EXPECT_EQ(effect->beginPass(0), GraphicsResult::InvalidCall);  // outside begin
    ASSERT_EQ(effect->begin(passes), GraphicsResult::Ok);
    // The technique has passes 0 and 1, so index 2 is one past the last.
    EXPECT_EQ(effect->beginPass(2), GraphicsResult::InvalidCall);
    // The refused beginPass opened nothing, so there is no pass to end.
    EXPECT_EQ(effect->endPass(), GraphicsResult::InvalidCall);
    ASSERT_EQ(effect->beginPass(0), GraphicsResult::Ok);
    EXPECT_EQ(effect->end(), GraphicsResult::InvalidCall);  // pass still open
    // The parameter is a float4, and a 4x4 matrix does not fit its type.
    EXPECT_EQ(effect->setMatrix(effect->parameterByName("color"), Float4x4::identity()), GraphicsResult::InvalidCall);
    EXPECT_EQ(effect->endPass(), GraphicsResult::Ok);
    EXPECT_EQ(effect->end(), GraphicsResult::Ok);
}

TEST_F(HeadlessGraphicsDeviceTest, DrawsOutsideTheirBuffersOrSceneAreRefused)
{
    auto vb = triangle();
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 1), GraphicsResult::InvalidCall);  // no scene
    ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);
    // Starting at vertex 1, a triangle needs vertices 1 to 3, but the buffer ends at vertex 2.
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 1, 1), GraphicsResult::InvalidCall);
    // A single line needs only vertices 0 and 1, so the same buffer is large enough.
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::LineList, 0, 1), GraphicsResult::Ok);

    std::shared_ptr<DeviceIndexBuffer> ib;
    // Six bytes hold three 16-bit indices.
    ASSERT_EQ(device->createIndexBuffer(6, 0, Pool::Managed, ib), GraphicsResult::Ok);
    void* data = nullptr;
    ASSERT_EQ(ib->lock(0, 0, 0, data), GraphicsResult::Ok);
    const uint16_t indices[3] = {0, 1, 3};
    std::memcpy(data, indices, sizeof indices);
    EXPECT_EQ(ib->lock(0, 0, 0, data), GraphicsResult::InvalidCall);  // nested lock
    // The refused second lock did not disturb the first, which one unlock closes; a further unlock
    // has nothing to close.
    ASSERT_EQ(ib->unlock(), GraphicsResult::Ok);
    EXPECT_EQ(ib->unlock(), GraphicsResult::InvalidCall);
    ASSERT_EQ(device->setIndices(ib), GraphicsResult::Ok);
    // Index 3 lies outside the three vertices.
    EXPECT_EQ(device->drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 0, 1), GraphicsResult::InvalidCall);
    // Five bytes would end in the middle of a 16-bit index, so the size is refused.
    EXPECT_EQ(device->createIndexBuffer(5, 0, Pool::Managed, ib), GraphicsResult::InvalidCall);
}

// Follows a device from loss to recovery. While it is lost, even a reset is refused; once a reset
// is allowed, it still fails as long as a resource of the default pool is alive. Only after that
// resource is released does the device take the new parameters and work again.
TEST_F(HeadlessGraphicsDeviceTest, ResetWaitsForTheDeviceAndForDefaultPoolResources)
{
    std::shared_ptr<DeviceVertexBuffer> dynamic;
    ASSERT_EQ(device->createVertexBuffer(16, Usage::Dynamic, Pool::Default, dynamic), GraphicsResult::Ok);
    // This is a copy, so the new width reaches the device only through a successful reset.
    PresentParameters pp = device->presentParameters();
    pp.backBufferWidth = 128;

    device->simulateLoss();
    EXPECT_EQ(device->testCooperativeLevel(), GraphicsResult::DeviceLost);
    EXPECT_EQ(device->present(), GraphicsResult::DeviceLost);
    EXPECT_EQ(device->reset(pp), GraphicsResult::DeviceLost);
    device->allowReset();
    EXPECT_EQ(device->testCooperativeLevel(), GraphicsResult::DeviceNotReset);
    EXPECT_EQ(device->reset(pp), GraphicsResult::InvalidCall);  // the dynamic buffer still lives
    // Dropping this reference has to destroy the buffer; if the device kept an owning reference
    // itself, the reset below would go on failing.
    dynamic.reset();
    EXPECT_EQ(device->reset(pp), GraphicsResult::Ok);
    EXPECT_EQ(device->testCooperativeLevel(), GraphicsResult::Ok);
    EXPECT_EQ(device->presentParameters().backBufferWidth, 128);
}

TEST_F(HeadlessGraphicsDeviceTest, RenderTargetsKeepTheirClearColour)
{
    std::shared_ptr<DeviceTexture> target;
    ASSERT_EQ(device->createTexture(4, 2, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target),
              GraphicsResult::Ok);
    ASSERT_EQ(device->setRenderTarget(target), GraphicsResult::Ok);
    ASSERT_EQ(device->clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xff204060, 1, 0), GraphicsResult::Ok);
    std::vector<uint32_t> pixels;
    ASSERT_EQ(device->getRenderTargetData(target, pixels), GraphicsResult::Ok);
    // The 4x2 target has 8 pixels, and each must hold the clear colour.
    EXPECT_EQ(pixels, std::vector<uint32_t>(8, 0xff204060));

    std::shared_ptr<DeviceTexture> plain;
    // A level count of 0 asks for the full chain: 4x4, 2x2 and 1x1, which makes three levels.
    ASSERT_EQ(device->createTexture(4, 4, 0, 0, PixelFormat::A8R8G8B8, Pool::Managed, plain), GraphicsResult::Ok);
    EXPECT_EQ(plain->levelCount(), 3);
    // The texture was created without the render target usage, so it cannot be bound as one.
    EXPECT_EQ(device->setRenderTarget(plain), GraphicsResult::InvalidCall);

    // The back buffer keeps its own last clear colour, whatever the targets were cleared to.
    ASSERT_EQ(device->setRenderTarget(nullptr), GraphicsResult::Ok);
    ASSERT_EQ(device->clear(ClearFlags::Target, 0xff000010, 1, 0), GraphicsResult::Ok);
    ASSERT_EQ(device->setRenderTarget(target), GraphicsResult::Ok);
    ASSERT_EQ(device->clear(ClearFlags::Target, 0xffffffff, 1, 0), GraphicsResult::Ok);
    // The texture is still bound here and was cleared to white last, so a colour shared between
    // the two would show up in this read.
    ASSERT_EQ(device->getBackBufferData(pixels), GraphicsResult::Ok);
    EXPECT_EQ(pixels, std::vector<uint32_t>(64 * 32, 0xff000010));
}

// Each failNext arms one failure for one operation. The next call of that operation answers the
// given result, and the call after it works normally. Failures armed for different operations wait
// independently, as clear and beginScene show.
TEST_F(HeadlessGraphicsDeviceTest, FrameCallsFailOnceWhenAsked)
{
    auto& state = device->state();
    state.failNext(HeadlessOperation::Clear, GraphicsResult::Failed);
    state.failNext(HeadlessOperation::BeginScene, GraphicsResult::DeviceLost);
    EXPECT_EQ(device->clear(ClearFlags::Target, 0, 1, 0), GraphicsResult::Failed);
    EXPECT_EQ(device->clear(ClearFlags::Target, 0, 1, 0), GraphicsResult::Ok);
    EXPECT_EQ(device->beginScene(), GraphicsResult::DeviceLost);
    // The failed beginScene must not have opened a scene, so this call can still open it.
    ASSERT_EQ(device->beginScene(), GraphicsResult::Ok);

    state.failNext(HeadlessOperation::EndScene, GraphicsResult::Failed);
    EXPECT_EQ(device->endScene(), GraphicsResult::Failed);
    // The failed endScene leaves the scene open, so a second call is needed to close it.
    ASSERT_EQ(device->endScene(), GraphicsResult::Ok);
    state.failNext(HeadlessOperation::Present, GraphicsResult::DeviceLost);
    EXPECT_EQ(device->present(), GraphicsResult::DeviceLost);
    EXPECT_EQ(device->present(), GraphicsResult::Ok);
    // Only the successful present counts; the one that failed does not.
    EXPECT_EQ(state.presentCount, 1);
}

TEST_F(HeadlessGraphicsDeviceTest, FontsRecordEachDrawWithItsLineBoxesAndTarget)
{
    // This fixture does not set up fonts, so a test that creates one has to install the fallback
    // first.
    test::useShippedFallback(FontLibrary::instance());
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({"Liberation Sans", 16, true, true}, font), GraphicsResult::Ok);
    std::shared_ptr<DeviceTexture> target;
    ASSERT_EQ(device->createTexture(128, 64, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target),
              GraphicsResult::Ok);
    ASSERT_EQ(device->setRenderTarget(target), GraphicsResult::Ok);
    EXPECT_EQ(device->renderTarget(), target);

    Rect rect{10, 0, 110, 64};
    const uint32_t flags = TextFlags::Right | TextFlags::WordBreak;
    EXPECT_EQ(font->drawText("two\nlines", rect, flags, 0x80112233), 32);
    // Without CalcRect the rectangle is only read, so it comes back unchanged.
    EXPECT_EQ(rect, (Rect{10, 0, 110, 64}));
    ASSERT_EQ(device->state().texts.size(), 1u);
    const HeadlessTextDraw& d = device->state().texts[0];
    EXPECT_EQ(d.face, "Liberation Sans");
    EXPECT_EQ(d.pixelHeight, 16);
    EXPECT_TRUE(d.bold);
    EXPECT_EQ(d.text, "two\nlines");
    EXPECT_EQ(d.flags, flags);
    EXPECT_EQ(d.color, 0x80112233u);
    EXPECT_EQ(d.renderTarget, target);
    ASSERT_EQ(d.lineBoxes.size(), 2u);
    EXPECT_EQ(d.lineBoxes[0].right, 110);
    EXPECT_EQ(d.lineBoxes[1].right, 110);
    // The rectangle starts at 0, so the second line's box begins one line height of 16 below it.
    EXPECT_EQ(d.lineBoxes[1].top, 16);
    EXPECT_TRUE(device->state().hasCall("drawText 12 80112233"));

    // Measuring answers the box from the rectangle's corner and records nothing.
    Rect measured{5, 7, 2048, 2048};
    // CalcRect turns the draw into a measurement: the rectangle is rewritten to the size of the
    // text, while the answered height stays 2 * 16 = 32.
    EXPECT_EQ(font->drawText("two\nlines", measured, flags | TextFlags::CalcRect, 0xFF000000), 32);
    EXPECT_EQ(measured.left, 5);
    EXPECT_EQ(measured.top, 7);
    EXPECT_EQ(measured.height(), 32);
    EXPECT_EQ(measured.width(), d.lineBoxes[1].width());
    // Still the one record of the real draw.
    EXPECT_EQ(device->state().texts.size(), 1u);

    ASSERT_EQ(device->setRenderTarget(nullptr), GraphicsResult::Ok);
    EXPECT_EQ(device->renderTarget(), nullptr);
}

TEST_F(HeadlessGraphicsDeviceTest, FontDrawsAreRefusedFromALossUntilTheFontIsReset)
{
    test::useShippedFallback(FontLibrary::instance());
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({"Liberation Sans", 12, false, true}, font), GraphicsResult::Ok);
    Rect rect{0, 0, 50, 20};
    // The font can be put into its lost state on its own while the device itself is fine; a draw
    // then answers a height of 0.
    font->onLostDevice();
    EXPECT_EQ(font->drawText("x", rect, 0, 0xFFFFFFFF), 0);
    font->onResetDevice();
    EXPECT_EQ(font->drawText("x", rect, 0, 0xFFFFFFFF), 12);
    // Here the device is lost without a word to the font, and the draw must be refused all the
    // same.
    device->simulateLoss();
    EXPECT_EQ(font->drawText("x", rect, 0, 0xFFFFFFFF), 0);
    // Three draws were tried and one succeeded, so refused draws leave no record.
    EXPECT_EQ(device->state().texts.size(), 1u);

    // A font the library cannot give is not made.
    device->allowReset();
    EXPECT_EQ(device->createFont({"Liberation Sans", 0, false, true}, font), GraphicsResult::NotAvailable);
    EXPECT_FALSE(font);
    FontLibrary::instance().takeProblems();
}

} // namespace
} // namespace vx::platform
