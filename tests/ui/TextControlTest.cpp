/*
 * Checks two ways of showing text: a control that draws its text once into a texture of its own
 * and keeps it until told to draw again, and one that draws straight to the screen in each frame.
 * The headless device records text draws and other calls, so the tests compare what was drawn,
 * where, in which colour and how often. They also make device operations fail and check that the
 * back buffer is restored. A background that adopts a text control and a small colour table are
 * covered at the end.
 */
#include "UiTestTypes.h"

#include "brask/io/PersistableFactory.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "platform/graphics/TextFlags.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/TextBackground.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"
#include "ui/UiColorRgb.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

using platform::GraphicsResult;
using platform::HeadlessOperation;
using platform::HeadlessTextDraw;
using platform::Rect;

// The headless device with the bundled effects and fonts, the window manager's quad and an empty
// font cache; no scene is open.
class TextControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the device is started, the caches are emptied of what earlier tests
        // left, and the effects and fonts are copied before the window manager creates its device
        // objects.
        ASSERT_TRUE(graphics.start());
        TextureLibrary::instance()->releaseAll();
        FontManager::instance()->releaseAll();
        data.copyBundled("effects");
        data.copyBundled("fonts");
        WindowManager::instance()->createDeviceObjects();
        ScreenRect::instance()->setRect({0, 0, 800, 600});
        font->name = "DejaVu Sans";
        font->fontSize = 16;
    }
    void TearDown() override
    {
        // Empties the caches while the fixture's device still exists, since its members are
        // destroyed after this.
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
    }

    platform::HeadlessGraphicsState& state() { return graphics.device().state(); }
    const std::vector<HeadlessTextDraw>& texts() { return state().texts; }

    // A 100 x 20 label at (10, 10) showing the text, restored as makers do; not yet updated.
    std::shared_ptr<TextControl> label(const std::string& text)
    {
        // The fields are set directly and not through setText or setFont, so the first draw is
        // left to the test's first update.
        auto made = std::make_shared<TextControl>();
        made->position = {10, 10};
        made->size = {100, 20};
        made->text = text;
        made->font = font;
        made->onRestored();
        made->layout({800, 600}, screen);
        return made;
    }
    bool update(Window& w) { return w.update(0.016f, screen); }
    std::shared_ptr<platform::DeviceTexture> textureOf(TextControl& c)
    {
        // Gives null while the control has no texture yet.
        std::shared_ptr<Texture> t;
        return c.getTexture(t) ? t->texture() : nullptr;
    }

    const Rect screen{0, 0, 800, 600};
    std::shared_ptr<Font> font = std::make_shared<Font>();
    test::GraphicsTestDevice graphics;
    test::DataFolder data;
};

} // namespace

TEST_F(TextControlTest, KeysReadAndWriteTheFontOnlyWhenSet)
{
    const std::string text = "A0\nobject TextControl\n{\n\ttext = \"Hello\";\n\tfont = object Font\n\t{\n"
                             "\t\tfontSize = 14;\n\t}\n\tsize = vec2i(80, 16);\n}";
    std::shared_ptr<TextControl> c;
    ASSERT_TRUE(PersistableFactory::instance()->readObject(*test::readerOf(text), c));
    EXPECT_EQ(c->text, "Hello");
    ASSERT_TRUE(c->getFont());
    EXPECT_EQ(c->getFont()->fontSize, 14);
    // The control shows itself through the visual that holds its texture, and restoring must have
    // put it in place.
    EXPECT_EQ(c->visual, c->textureVisual);
    const std::string written = test::documentOf(*c);
    EXPECT_NE(written.find("text = \"Hello\";"), std::string::npos) << written;
    EXPECT_NE(written.find("fontSize = 14;"), std::string::npos) << written;
    // The control's own keys are written before those of the window.
    EXPECT_LT(written.find("text ="), written.find("size ="));

    // An absent font must leave no key behind, not an empty one.
    TextControl empty;
    EXPECT_TRUE(empty.text.empty());
    EXPECT_FALSE(empty.getFont());
    EXPECT_EQ(test::documentOf(empty).find("font"), std::string::npos);

    auto dr = test::objectFromText<TextControlDr>("object TextControlDr { text = \"Cell\"; font = object Font { bold = true; } }");
    ASSERT_TRUE(dr && dr->getFont());
    EXPECT_EQ(dr->text, "Cell");
    EXPECT_TRUE(dr->getFont()->bold);
    // A copy shares the font object.
    auto copy = std::static_pointer_cast<TextControlDr>(std::shared_ptr<Persistable>(dr->clone()));
    EXPECT_EQ(copy->text, "Cell");
    // Because the font object is shared, changing its colour or size through the copy changes it
    // for the original as well.
    EXPECT_EQ(copy->getFont(), dr->getFont());
}

TEST_F(TextControlTest, TheFirstUpdateClearsTheTextureTransparentAndDrawsTheTextIntoTheWindowSizedPart)
{
    auto c = label("Hello");
    // The texture is made by the first update, so drawing before it has no target: the call
    // reports false and records no text.
    EXPECT_FALSE(c->renderContent());
    EXPECT_TRUE(texts().empty());

    update(*c);
    EXPECT_FALSE(c->contentDirty);
    ASSERT_EQ(texts().size(), 1u);
    // Refers into the device's list of draws, which the blank label below extends; the reference
    // must not be used after that, since the list may move in memory.
    const HeadlessTextDraw& d = texts()[0];
    EXPECT_EQ(d.text, "Hello");
    // The text is laid out in the window's 100 x 20 and not in the whole texture, which is larger.
    EXPECT_EQ(d.rect, (Rect{0, 0, 100, 20}));
    // The draw went into the control's own texture; the frame shows that texture afterwards.
    EXPECT_EQ(d.renderTarget, textureOf(*c));
    EXPECT_TRUE(d.flags & platform::TextFlags::WordBreak);
    EXPECT_EQ(d.color, 0xFFFFFFFFu);
    EXPECT_TRUE(state().hasCall("clear 1 00000000 1 0")) << ::testing::PrintToString(state().calls);
    // Drawn outside the frame's scene, which gets the back buffer back.
    EXPECT_FALSE(state().renderTarget);

    // An empty text leaves a fully transparent texture.
    auto blank = label("");
    update(*blank);
    // An empty text is still drawn, so the clear before it runs and the texture holds no old
    // pixels.
    EXPECT_EQ(texts().back().text, "");
    std::vector<uint32_t> pixels;
    ASSERT_EQ(graphics.device().getRenderTargetData(textureOf(*blank), pixels), GraphicsResult::Ok);
    // The texture's sides are powers of two: 100 goes up to 128 and 20 to 32.
    ASSERT_EQ(pixels.size(), 128u * 32u);
    for (uint32_t p : pixels)
        ASSERT_EQ(p, 0u);
}

TEST_F(TextControlTest, ANewTextShowsOnlyAfterRenderContentOrSetText)
{
    auto c = label("old");
    update(*c);
    c->text = "new";
    // The first update left the content marked as drawn, and assigning the field does not mark it
    // again, so the count of draws stays at 1.
    update(*c);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts().back().text, "old");
    EXPECT_TRUE(c->renderContent());
    EXPECT_EQ(texts().back().text, "new");

    c->setText("newer");
    // The third draw: the first update, renderContent and now setText, which draws at once.
    ASSERT_EQ(texts().size(), 3u);
    EXPECT_EQ(texts().back().text, "newer");
    // The font's colour is read at that moment.
    font->color = {255, 0, 0};
    c->setFont(font);
    // The three colour parts are packed behind a full alpha byte, so (255, 0, 0) gives FF FF 00
    // 00.
    EXPECT_EQ(texts().back().color, 0xFFFF0000u);
    // Neither a new text nor a new font fits the control; its size changes when fitToContent is
    // called.
    EXPECT_EQ(c->size, (Vector2i{100, 20}));

    // Before the texture exists, nothing is drawn until the first update.
    auto fresh = label("first");
    fresh->setFont(font);
    fresh->setText("second");
    // Still the four draws of the first label. The two setters on the fresh one only store their
    // values, and its first update then draws once with the latest text.
    EXPECT_EQ(texts().size(), 4u);
    update(*fresh);
    EXPECT_EQ(texts().back().text, "second");
}

TEST_F(TextControlTest, FitToContentTakesTheMeasuredSizeOneLinePerLine)
{
    auto c = label("Hello world");
    c->fitToContent();
    const Vector2i one = font->measureText("Hello world");
    EXPECT_EQ(c->size, one);
    EXPECT_GT(one.x, 40);
    EXPECT_GT(one.y, 10);
    // The transform has to follow the new size, or the quad would still be drawn 100 wide.
    EXPECT_FLOAT_EQ(c->sizeTransform.a, static_cast<float>(one.x));

    c->text = "Hello\nworld";
    c->fitToContent();
    // The line break gives two lines of equal height, and the wider of them is shorter than the
    // whole text on one line.
    EXPECT_EQ(c->size.y, 2 * one.y);
    EXPECT_LT(c->size.x, one.x);

    TextControlDr dr;
    dr.font = font;
    dr.text = "Hello world";
    // Fitting needs a font and a text but no texture, restore or layout, so a bare control will
    // do.
    dr.fitToContent();
    EXPECT_EQ(dr.size, one);
}

TEST_F(TextControlTest, DeviceFailuresAreTracedAndAFailedDrawIsTriedAgainAtTheNextUpdate)
{
    struct Case {
        HeadlessOperation failing;
        const char* trace;
    };
    // Both failures come before the text is drawn, so the content stays marked as not drawn. A
    // failed clear is recognised by the trace "endscene failed1".
    for (const Case& k : {Case{HeadlessOperation::BeginScene, "beginscene failed: "},
             Case{HeadlessOperation::Clear, "endscene failed1"}}) {
        SCOPED_TRACE(k.trace);
        auto c = label("retry");
        // The device's list keeps growing over both cases, so the draws are counted from here.
        const size_t before = texts().size();
        // Fails just the next operation of this kind, so the second update below succeeds without
        // any reset.
        state().failNext(k.failing, GraphicsResult::Failed);
        update(*c);
        EXPECT_NE(graphics.trace().find(k.trace), std::string::npos) << graphics.trace();
        EXPECT_TRUE(c->contentDirty);
        EXPECT_EQ(texts().size(), before);
        // Whatever failed, the device draws into the back buffer again.
        EXPECT_FALSE(state().renderTarget);
        update(*c);
        EXPECT_FALSE(c->contentDirty);
        ASSERT_EQ(texts().size(), before + 1);
        EXPECT_EQ(texts().back().text, "retry");
    }

    // A scene that cannot end still holds the drawn text: traced, not drawn again.
    auto c = label("kept");
    // By the time the scene ends the text is in the texture. Marking the content as not drawn
    // would repeat the same draw, so this failure is traced and nothing more.
    state().failNext(HeadlessOperation::EndScene, GraphicsResult::Failed);
    update(*c);
    EXPECT_NE(graphics.trace().find("endscene failed2"), std::string::npos) << graphics.trace();
    EXPECT_FALSE(c->contentDirty);
    EXPECT_EQ(texts().back().text, "kept");
    EXPECT_FALSE(state().renderTarget);
}

TEST_F(TextControlTest, ADrawnLabelDrawsEveryFrameAtItsRectangleIgnoringAlphaAndScaleAndNothingWhenHidden)
{
    auto parent = std::make_shared<Window>();
    parent->position = {50, 60};
    parent->size = {300, 200};
    // Alpha and scale differ from 1 so that applying either would show: the colour would lose its
    // full alpha, and the rectangle would no longer be 90 x 18.
    parent->alpha = 0.25f;
    parent->scale = 0.5f;
    auto cell = std::make_shared<TextControlDr>();
    cell->position = {5, 6};
    cell->size = {90, 18};
    cell->text = "cell";
    cell->setFont(font);
    parent->addChild(false, cell);
    parent->layout({800, 600}, screen);

    // Such a control draws during render into the scene that is open, so the scene is begun and
    // ended here by hand. An ASSERT that fails inside leaves the lambda and not the test.
    const auto frame = [&] {
        ASSERT_EQ(graphics.device().beginScene(), GraphicsResult::Ok);
        std::vector<Matrix32> transforms;
        parent->render(transforms, RenderContext{}, 1.0f);
        ASSERT_EQ(graphics.device().endScene(), GraphicsResult::Ok);
    };
    frame();
    frame();
    ASSERT_EQ(texts().size(), 2u);
    for (const auto& d : texts()) {
        // The parent's corner plus the cell's: 50 + 5 = 55 and 60 + 6 = 66, then 55 + 90 = 145 and
        // 66 + 18 = 84.
        EXPECT_EQ(d.rect, (Rect{55, 66, 145, 84}));
        EXPECT_EQ(d.color, 0xFFFFFFFFu);
        // No render target is set, so the text goes to the back buffer and not into a texture.
        EXPECT_FALSE(d.renderTarget);
    }
    cell->show = false;
    frame();
    cell->show = true;
    parent->show = false;
    frame();
    // Still the two draws from before: hiding the cell stops it, and so does hiding its parent
    // while the cell itself is shown.
    EXPECT_EQ(texts().size(), 2u);
}

TEST_F(TextControlTest, ATextBackgroundAdoptsItsTextControlBehindItsOtherChildren)
{
    // The text control is given under a key of its own and not among the children; restoring must
    // add it to them, after the icon.
    auto back = test::objectFromText<TextBackground>(
        "object TextBackground\n{\n\tsize = vec2i(200, 40);\n"
        "\tchildren = array { object Window { name = \"icon\"; } }\n"
        "\ttextControl = object TextControl { name = \"caption\"; text = \"Hi\"; }\n}\n");
    ASSERT_TRUE(back && back->textControl);
    std::shared_ptr<TextControl> found;
    ASSERT_TRUE(back->findChild("caption", found));
    EXPECT_EQ(found, back->textControl);
    EXPECT_EQ(found->getParent(), back.get());
    ASSERT_EQ(back->getChildren().size(), 2u);
    EXPECT_EQ(back->getChildren().back(), back->textControl);
    // Although it is now a child as well, the control is still written under its own key.
    EXPECT_NE(test::documentOf(*back).find("textControl"), std::string::npos);

    auto copy = std::static_pointer_cast<TextBackground>(std::shared_ptr<Persistable>(back->clone()));
    // The copy refers to the same text control object, so a new text set through one background is
    // the text of both.
    EXPECT_EQ(copy->textControl, back->textControl);
}

TEST(UiColorRgbTest, SixColoursByIndexAndNothingOutside)
{
    const std::vector<Vector3i> expected{{255, 255, 255}, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        // The start value is not in the table, so an index that is accepted without writing a
        // colour would be noticed.
        Vector3i rgb{1, 2, 3};
        EXPECT_TRUE(uiColorRgb(i, rgb));
        EXPECT_EQ(rgb, expected[static_cast<size_t>(i)]) << i;
    }
    // The indexes just outside both ends are refused, and the caller's colour is left as it was.
    for (int i : {-1, 6}) {
        Vector3i rgb{1, 2, 3};
        EXPECT_FALSE(uiColorRgb(i, rgb));
        EXPECT_EQ(rgb, (Vector3i{1, 2, 3}));
    }
}

} // namespace vx
