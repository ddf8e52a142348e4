/*
 * Checks how a control that draws its own content keeps a render target texture in step with its
 * size, its dirty flag and the graphics device. A counting subclass records each draw that had a
 * surface and can be told to fail, so tests see when an update draws and when it leaves the old
 * picture. The fixture starts a headless device, and its helpers build a laid-out control, update
 * it, render it and put the device through a loss and reset. Updates fill the texture; rendering
 * afterwards makes the control's material pick it up, which is why the shown texture is read after
 * a frame.
 */
#include "brask/io/PersistableFactory.h"
#include "brask/io/PersistableRegistration.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "graphics/VolatileManager.h"
#include "graphics/materials/UiTextureMat.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "ui/DynamicControl.h"
#include "ui/ScreenRect.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"
#include "ui/WindowTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

// Counts its draws and answers what the test asks.
class CountingControl : public DynamicControl {
    VX_PERSISTABLE(CountingControl)

public:
    // Adds no keys of its own, so a written document holds just what the base class binds.
    template <BinderOf<CountingControl> Binder>
    static void bindFields(Binder& b) { b.template base<DynamicControl>(); }

    // A call without a surface returns false before the counter moves, while a draw told to fail
    // is still counted. Tests can thus tell "never got a surface" (0 draws) from "drew and
    // failed".
    bool renderContent() override
    {
        if (!hasRenderSurface())
            return false;
        ++draws;
        return succeed;
    }

    int draws = 0;
    bool succeed = true;
};

// The restore test names this class in its text, so the reader must be able to create it by name.
VX_DEFINE_PERSISTABLE(CountingControl)
VX_REGISTER_PERSISTABLE(CountingControl)

Vector2 mapped(const Matrix43& m, float u, float v)
{
    // The quad's texture coordinates lie in a plane, so z goes in as 0 and is dropped from the
    // result.
    const Vector3 p = m.transformPoint({u, v, 0.0f});
    return {p.x, p.y};
}

int countOf(const std::string& text, const std::string& line)
{
    int n = 0;
    // The search resumes one character after each hit, which ends the loop at npos and would also
    // count overlapping matches.
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// The headless device with the bundled effects and the window manager's quad, outside any scene
// (controls open their own scenes on their textures).
class DynamicControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed start leaves SetUp here, and the test body is then not run.
        ASSERT_TRUE(graphics.start());
        // The library is a shared instance, so it is emptied before and after each test to keep
        // textures of one test out of the next.
        TextureLibrary::instance()->releaseAll();
        // The effect files are put in place before the device objects are created.
        data.copyBundled("effects");
        WindowManager::instance()->createDeviceObjects();
        ScreenRect::instance()->setRect({0, 0, 800, 600});
    }
    void TearDown() override { TextureLibrary::instance()->releaseAll(); }

    platform::HeadlessGraphicsState& state() { return graphics.device().state(); }

    // A control of the size, passed through its restore step as makers do, laid out at (10, 10).
    std::shared_ptr<CountingControl> control(Vector2i size)
    {
        auto made = std::make_shared<CountingControl>();
        made->position = {10, 10};
        made->size = size;
        made->onRestored();
        made->layout({800, 600}, screen);
        return made;
    }
    bool update(Window& w) { return w.update(0.016f, screen); }
    // A frame of the window's picture, as the renderer draws it.
    void draw(Window& w)
    {
        // A failed assertion returns from this helper alone; the calling test goes on, with the
        // failure recorded.
        ASSERT_EQ(graphics.device().beginScene(), platform::GraphicsResult::Ok);
        std::vector<Matrix32> transforms;
        w.render(transforms, RenderContext{}, 1.0f);
        ASSERT_EQ(graphics.device().endScene(), platform::GraphicsResult::Ok);
    }
    // The texture the control's material shows after a frame.
    std::shared_ptr<Texture> shownTexture(CountingControl& c)
    {
        draw(c);
        // Gives null when the visual has no material or one of another type, so a comparison with
        // a real texture then fails.
        auto* material = dynamic_cast<UiTextureMat*>(c.textureVisual->material);
        return material ? material->heldTexture : nullptr;
    }
    // Loses the device and resets it as the client does; true when the reset succeeded.
    bool loseAndReset()
    {
        graphics.device().simulateLoss();
        graphics.device().allowReset();
        // Volatile resources must be let go before the reset, because a device cannot be reset
        // while default pool resources are alive. They are told of the reset only if it succeeded.
        VolatileManager::instance()->deviceLost();
        // The record of draws holds their targets; a real device keeps no such record.
        state().draws.clear();
        state().texts.clear();
        const bool reset = Device::instance()->resetDevice(320, 200, platform::PixelFormat::X8R8G8B8, false);
        if (reset)
            VolatileManager::instance()->deviceReset();
        return reset;
    }

    const platform::Rect screen{0, 0, 800, 600};
    test::GraphicsTestDevice graphics;
    test::DataFolder data;
};

} // namespace

TEST_F(DynamicControlTest, TextureRoundsUpToPowersOfTwoAndTheQuadShowsTheTopLeftWindowSizedPart)
{
    auto c = control({100, 20});
    ASSERT_TRUE(c->textureVisual);
    EXPECT_EQ(c->visual, c->textureVisual);
    EXPECT_EQ(c->textureVisual->texture, WindowTexture::dynamicTextureName);
    EXPECT_TRUE(c->textureVisual->ownsMaterial());
    // Building and laying out a control draws nothing; the first draw waits for an update.
    EXPECT_TRUE(c->contentDirty);
    EXPECT_EQ(c->draws, 0);

    EXPECT_FALSE(update(*c));
    EXPECT_EQ(c->draws, 1);
    EXPECT_FALSE(c->contentDirty);
    // 100 rounds up to 128 and 20 to 32.
    EXPECT_EQ(c->textureSize, (Vector2i{128, 32}));
    std::shared_ptr<Texture> texture;
    ASSERT_TRUE(c->getTexture(texture));
    platform::TextureDesc desc;
    ASSERT_EQ(texture->texture()->levelDesc(0, desc), platform::GraphicsResult::Ok);
    EXPECT_EQ(texture->texture()->levelCount(), 1);
    EXPECT_EQ(desc.width, 128);
    EXPECT_EQ(desc.height, 32);
    EXPECT_EQ(desc.format, platform::PixelFormat::A8R8G8B8);
    EXPECT_EQ(desc.pool, platform::Pool::Default);
    EXPECT_TRUE(desc.usage & platform::Usage::RenderTarget);

    const Matrix43& m = c->textureVisual->textureMatrix;
    EXPECT_NEAR(mapped(m, 0, 0).x, 0.0f, 1e-6f);
    EXPECT_NEAR(mapped(m, 0, 0).y, 0.0f, 1e-6f);
    // The far corner of the quad maps to 100 / 128 = 0.78125 and 20 / 32 = 0.625, so the unused
    // right and bottom margins of the texture stay out of sight.
    EXPECT_NEAR(mapped(m, 1, 1).x, 100.0f / 128.0f, 1e-6f);
    EXPECT_NEAR(mapped(m, 1, 1).y, 20.0f / 32.0f, 1e-6f);

    // Clean: nothing drawn again until layout marks it dirty.
    update(*c);
    EXPECT_EQ(c->draws, 1);
    c->layout({800, 600}, screen);
    update(*c);
    EXPECT_EQ(c->draws, 2);

    // The material draws the control's own texture.
    EXPECT_EQ(shownTexture(*c), texture);

    // A side that is a power of two stays.
    auto square = control({64, 64});
    update(*square);
    EXPECT_EQ(square->textureSize, (Vector2i{64, 64}));
}

TEST_F(DynamicControlTest, ARestoredVisualIsReplacedAndNeitherVisualIsWritten)
{
    // The text supplies a plain colour visual, which the restore step must replace with the
    // control's texture visual.
    auto c = test::objectFromText<CountingControl>(
        "object CountingControl\n{\n\tsize = vec2i(100, 20);\n"
        "\tvisual = object WindowColor { color = vec4(1, 0, 0, 1); }\n}\n");
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->textureVisual);
    EXPECT_EQ(c->visual, c->textureVisual);
    EXPECT_EQ(test::documentOf(*c).find("visual"), std::string::npos);
    // Checked again after writing, since leaving the visual out of the document must not take it
    // from the live control.
    EXPECT_EQ(c->visual, c->textureVisual);

    // A copy shows a texture visual of its own at once, never the source's; a restore gives it
    // another of its own.
    auto copy = std::static_pointer_cast<CountingControl>(std::shared_ptr<Persistable>(c->clone()));
    ASSERT_TRUE(copy->textureVisual);
    EXPECT_EQ(copy->visual, copy->textureVisual);
    EXPECT_NE(copy->textureVisual, c->textureVisual);
    // Restoring the copy a second time must neither lose its visual nor fall back to sharing the
    // source's.
    copy->onRestored();
    ASSERT_TRUE(copy->textureVisual);
    EXPECT_EQ(copy->visual, copy->textureVisual);
    EXPECT_NE(copy->textureVisual, c->textureVisual);
}

TEST_F(DynamicControlTest, AnEmptyWindowTracesAtEveryUpdateAndIsDrawnOnceItHasASize)
{
    auto c = control({0, 0});
    for (int i = 0; i < 3; ++i)
        update(*c);
    EXPECT_EQ(countOf(graphics.trace(), "invalid window size for texture"), 3);
    EXPECT_EQ(c->draws, 0);
    EXPECT_TRUE(c->contentDirty);
    std::shared_ptr<Texture> texture;
    EXPECT_FALSE(c->getTexture(texture));
    EXPECT_FALSE(texture);

    // One side of zero is enough to make the size invalid.
    c->size = {30, 0};
    update(*c);
    // The loop gave three lines; the getTexture call and this update add one each.
    EXPECT_EQ(countOf(graphics.trace(), "invalid window size for texture"), 5);

    c->size = {30, 10};
    update(*c);
    EXPECT_EQ(c->draws, 1);
    EXPECT_FALSE(c->contentDirty);
    // 30 rounds up to 32 and 10 to 16.
    EXPECT_EQ(c->textureSize, (Vector2i{32, 16}));
}

TEST_F(DynamicControlTest, AFailedDrawStaysDirtyAndIsTriedAgain)
{
    auto c = control({100, 20});
    c->succeed = false;
    update(*c);
    update(*c);
    // Each of the two updates tried the draw once, because a failure leaves the content dirty.
    EXPECT_EQ(c->draws, 2);
    EXPECT_TRUE(c->contentDirty);
    c->succeed = true;
    update(*c);
    update(*c);
    // The first update after the switch succeeds and clears the flag, so the second adds no draw.
    EXPECT_EQ(c->draws, 3);
    EXPECT_FALSE(c->contentDirty);
}

TEST_F(DynamicControlTest, GrowingWithinTheTextureRedrawsIntoItAndOutgrowingItMakesALargerOne)
{
    auto c = control({100, 20});
    update(*c);
    // Rendering makes the material take hold of the first texture, so the end of the test can show
    // that it changes over.
    draw(*c);
    std::shared_ptr<Texture> first;
    ASSERT_TRUE(c->getTexture(first));

    // 120 x 30 still fits the 128 x 32 texture made for 100 x 20, so just the content and the
    // matrix change.
    c->size = {120, 30};
    c->layout({800, 600}, screen);
    update(*c);
    std::shared_ptr<Texture> same;
    ASSERT_TRUE(c->getTexture(same));
    EXPECT_EQ(same, first);
    EXPECT_EQ(c->draws, 2);
    EXPECT_NEAR(mapped(c->textureVisual->textureMatrix, 1, 1).x, 120.0f / 128.0f, 1e-6f);

    // Grown by a controller, without layout: still a new texture, drawn at once.
    c->size = {200, 40};
    // The content is clean and no layout ran, so the size alone must trigger the new texture: 200
    // rounds up to 256 and 40 to 64.
    update(*c);
    EXPECT_EQ(c->textureSize, (Vector2i{256, 64}));
    EXPECT_EQ(c->draws, 3);
    std::shared_ptr<Texture> larger;
    ASSERT_TRUE(c->getTexture(larger));
    // The test still holds the first texture, so the new one cannot reuse its address and the
    // comparison is meaningful.
    EXPECT_NE(larger, first);
    const Matrix43& m = c->textureVisual->textureMatrix;
    EXPECT_NEAR(mapped(m, 1, 1).x, 200.0f / 256.0f, 1e-6f);
    EXPECT_NEAR(mapped(m, 1, 1).y, 40.0f / 64.0f, 1e-6f);
    // The material lets the outgrown texture go and shows the new one.
    EXPECT_EQ(shownTexture(*c), larger);
}

TEST_F(DynamicControlTest, AfterADeviceLossTheResetSucceedsAndTheNextUpdateDrawsTheContentAgain)
{
    auto c = control({100, 20});
    update(*c);
    // The frame gives the material a hold on the texture as well, so the loss has to release it
    // there too or the reset would fail.
    draw(*c);
    ASSERT_EQ(c->draws, 1);

    ASSERT_TRUE(loseAndReset());
    EXPECT_TRUE(c->contentDirty);
    // Still zero after the reset: the texture is not made again until the next update.
    EXPECT_EQ(graphics.device().liveDefaultPoolResources(), 0);

    update(*c);
    EXPECT_EQ(c->draws, 2);
    EXPECT_FALSE(c->contentDirty);
    std::shared_ptr<Texture> texture;
    ASSERT_TRUE(c->getTexture(texture));
    EXPECT_EQ(shownTexture(*c), texture);
}

TEST_F(DynamicControlTest, AFailedTextureIsMadeAgainAtTheNextUpdateWithoutTrace)
{
    auto c = control({100, 20});
    // Fails one texture creation; the second update below meets a working device.
    state().failNext(platform::HeadlessOperation::CreateTexture, platform::GraphicsResult::OutOfVideoMemory);
    update(*c);
    // No surface existed, so the control never got as far as a counted draw.
    EXPECT_EQ(c->draws, 0);
    EXPECT_TRUE(c->contentDirty);
    update(*c);
    EXPECT_EQ(c->draws, 1);
    // That message belongs to empty sizes; a failed creation with a valid size must not be
    // reported as one.
    EXPECT_EQ(graphics.trace().find("invalid window size"), std::string::npos) << graphics.trace();
}

} // namespace vx
