// The chat log on the headless device: which lines it draws, in which rows and colours, and how
// many it keeps.
#include "graphics/GraphicsTestDevice.h"
#include "support/DataFolder.h"
#include "ui/ChatLog.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

using platform::HeadlessTextDraw;
using platform::Rect;

// A log 300 pixels wide at (20, 400) under a shown parent, with a font of its own.
class ChatLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        FontManager::instance()->releaseAll();
        data.copyBundled("fonts");
        ScreenRect::instance()->setRect({0, 0, 800, 600});
        font->name = "DejaVu Sans";
        font->fontSize = 12;
        parent->size = {800, 600};
        log->position = {20, 400};
        log->size = {300, 40};
        log->font = font;
        parent->addChild(false, log);
        layout();
    }
    void TearDown() override { FontManager::instance()->releaseAll(); }

    void layout() { parent->layout({800, 600}, {0, 0, 800, 600}); }
    void resize(int height)
    {
        log->size = {300, height};
        log->resetTransform();
        layout();
    }
    // The lines drawn by one render of the tree.
    std::vector<HeadlessTextDraw> render()
    {
        const auto& texts = graphics.device().state().texts;
        const size_t before = texts.size();
        std::vector<Matrix32> transforms;
        parent->render(transforms, RenderContext{}, 1.0f);
        return {texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end()};
    }
    void addWhite(const std::string& text) { log->addLine(255, 255, 255, text); }

    test::GraphicsTestDevice graphics;
    test::DataFolder data;
    std::shared_ptr<Font> font = std::make_shared<Font>();
    std::shared_ptr<Window> parent = std::make_shared<Window>();
    std::shared_ptr<ChatLog> log = std::make_shared<ChatLog>();
};

} // namespace

TEST_F(ChatLogTest, TheNewestLinesFillSixteenPixelRowsUpFromTheBottomEdge)
{
    EXPECT_TRUE(render().empty()) << "an empty log draws only its window part";

    for (int i = 1; i <= 100; ++i)
        addWhite("line " + std::to_string(i));
    // Height, then the rows drawn (newest first) as their tops; the bottom edge is 400 + height.
    const struct {
        int height;
        std::vector<int> tops;
    } cases[] = {
        {40, {424, 408, 392}}, // three rows; the third starts 8 px above the top
        {32, {416, 400, 384}}, // two rows fill it, a third sticks out whole
        {10, {394}},           // under one row: the newest still shows
        {0, {384}},
        {100, {484, 468, 452, 436, 420, 404, 388}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        resize(c.height);
        const auto drawn = render();
        ASSERT_EQ(drawn.size(), c.tops.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, "line " + std::to_string(100 - i));
            EXPECT_EQ(drawn[i].rect, (Rect{20, c.tops[i], 320, c.tops[i] + 16}));
        }
    }

    // Hidden: nothing; without a font: nothing.
    log->show = false;
    EXPECT_TRUE(render().empty());
    log->show = true;
    log->font.reset();
    EXPECT_TRUE(render().empty());
}

TEST_F(ChatLogTest, EachLineKeepsItsOwnColourAndTheFontItsAlpha)
{
    log->addLine(0, 255, 0, "a");
    log->addLine(255, 255, 255, "b");
    log->addLine(0, 255, 0, "c");
    font->alpha = 0.5f;
    font->color = {10, 20, 30};
    const auto drawn = render();
    ASSERT_EQ(drawn.size(), 3u);
    // Added a, b, c: c lowest, a on top; the white between the greens stays white.
    EXPECT_EQ(drawn[0].text, "c");
    EXPECT_EQ(drawn[1].text, "b");
    EXPECT_EQ(drawn[2].text, "a");
    EXPECT_GT(drawn[0].rect.top, drawn[1].rect.top);
    EXPECT_GT(drawn[1].rect.top, drawn[2].rect.top);
    EXPECT_EQ(drawn[0].color & 0xffffffu, 0x00ff00u);
    EXPECT_EQ(drawn[1].color & 0xffffffu, 0xffffffu);
    EXPECT_EQ(drawn[2].color & 0xffffffu, 0x00ff00u);
    for (const auto& d : drawn)
        EXPECT_NEAR(static_cast<int>(d.color >> 24), 128, 1) << d.text;
    // The font may be shared: its own colour and alpha are back.
    EXPECT_EQ(font->color, (Vector3i{10, 20, 30}));
    EXPECT_FLOAT_EQ(font->alpha, 0.5f);
}

TEST_F(ChatLogTest, TheLogKeepsItsNewestThousandLinesAndACopySharesTheFont)
{
    for (int i = 0; i < 1005; ++i)
        addWhite(std::to_string(i));
    ASSERT_EQ(log->lines.size(), ChatLog::maxLines);
    EXPECT_EQ(log->lines.front().text, "1004");
    EXPECT_EQ(log->lines.back().text, "5");
    const auto drawn = render();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, "1004");

    const auto copy = std::dynamic_pointer_cast<ChatLog>(std::shared_ptr<Persistable>(log->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->font, log->font);
    ASSERT_EQ(copy->lines.size(), log->lines.size());
    EXPECT_EQ(copy->lines.front().text, "1004");
}

} // namespace vx
