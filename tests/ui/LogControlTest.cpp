#include "NotingChatClient.h"
#include "UiTestTypes.h"

#include "audio/SoundManager.h"
#include "graphics/GraphicsTestDevice.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "ui/ChatDispatcher.h"
#include "ui/FontManager.h"
#include "ui/LogControl.h"
#include "ui/PlayerColorRgb.h"
#include "ui/ScreenRect.h"
#include "world/services/PlayerNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

using platform::HeadlessTextDraw;
using platform::Rect;
using ::testing::ElementsAre;

using test::DispatcherGuard;
using test::NotingChatClient;

// The headless device with the bundled fonts and sounds; a log 300 x 90 at (20, 400) under a
// shown parent, with a font of its own.
class LogControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        FontManager::instance()->releaseAll();
        data.copyBundled("fonts");
        data.copyBundled("sounds");
        ScreenRect::instance()->setRect({0, 0, 800, 600});
        ASSERT_TRUE(SoundManager::instance()->initDevice());
        font->name = "DejaVu Sans";
        font->fontSize = 14;
        parent->size = {800, 600};
        log->name = "chatlog";
        log->position = {20, 400};
        log->size = {300, 90};
        log->font = font;
        parent->addChild(false, log);
        parent->layout({800, 600}, screen);
    }
    void TearDown() override
    {
        // Member lists name their players to the whole client.
        PlayerNames::instance()->clear();
        SoundManager::instance()->stopLoopingSounds();
        FontManager::instance()->releaseAll();
    }

    // The lines drawn by one render of the tree.
    std::vector<HeadlessTextDraw> render()
    {
        const size_t before = texts().size();
        std::vector<Matrix32> transforms;
        parent->render(transforms, RenderContext{}, 1.0f);
        return {texts().begin() + static_cast<std::ptrdiff_t>(before), texts().end()};
    }
    void advance(float seconds) { parent->update(seconds, screen); }
    const std::vector<HeadlessTextDraw>& texts() { return graphics.device().state().texts; }
    static uint32_t alphaOf(const HeadlessTextDraw& d) { return d.color >> 24; }

    const Rect screen{0, 0, 800, 600};
    test::GraphicsTestDevice graphics;
    test::DataFolder data;
    std::shared_ptr<Font> font = std::make_shared<Font>();
    std::shared_ptr<Window> parent = std::make_shared<Window>();
    std::shared_ptr<LogControl> log = std::make_shared<LogControl>();
};

} // namespace

TEST_F(LogControlTest, TheNewestLineSitsOnTheBottomEdgeAndFiveLinesFitNinetyPixels)
{
    for (int i = 1; i <= 8; ++i)
        log->addLine("line " + std::to_string(i), {255, 255, 255});
    const auto drawn = render();
    ASSERT_EQ(drawn.size(), 5u) << "the sixth would stand above the control, over whatever is there";
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].text, "line " + std::to_string(8 - i));
        const int bottom = 490 - 18 * static_cast<int>(i);
        EXPECT_EQ(drawn[i].rect, (Rect{20, bottom - 18, 320, bottom}));
    }
    EXPECT_EQ(drawn[4].rect.top, 400);

    // Hidden: nothing; without a font: nothing.
    log->show = false;
    EXPECT_TRUE(render().empty());
    log->show = true;
    log->font.reset();
    EXPECT_TRUE(render().empty());
}

// A line wider than the control wraps onto rows above its place, so that it shows whole inside
// the control: its last words do not run out below the bottom edge. The older lines move up by
// the rows it takes.
TEST_F(LogControlTest, ALongLineWrapsUpwardAndShowsWholeInsideTheControl)
{
    const std::string long_ = "Your Supply Truck stands on that hex: move it first, or choose another hex.";
    log->addLine("older", {255, 255, 255});
    log->addLine(long_, {255, 0, 0});
    const auto drawn = render();
    ASSERT_EQ(drawn.size(), 2u);
    const HeadlessTextDraw& wrapped = drawn[0];
    EXPECT_EQ(wrapped.text, long_);
    ASSERT_GE(wrapped.lineBoxes.size(), 2u) << "300 pixels hold it on one row";
    const int rows = static_cast<int>(wrapped.lineBoxes.size());
    EXPECT_EQ(wrapped.rect, (Rect{20, 490 - 18 * rows, 320, 490}));
    for (const Rect& box : wrapped.lineBoxes) {
        EXPECT_GE(box.left, 20);
        EXPECT_LE(box.right, 320);
        EXPECT_GE(box.top, wrapped.rect.top);
        EXPECT_LE(box.bottom, 490) << "a row below the control";
    }
    EXPECT_EQ(drawn[1].text, "older");
    EXPECT_EQ(drawn[1].rect, (Rect{20, 490 - 18 * (rows + 1), 320, 490 - 18 * rows}));

    // Narrower, it takes more rows.
    log->size.x = 150;
    parent->layout({800, 600}, screen);
    const auto narrow = render();
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_GT(narrow[0].lineBoxes.size(), wrapped.lineBoxes.size());
    EXPECT_EQ(narrow[0].rect.top, 490 - 18 * static_cast<int>(narrow[0].lineBoxes.size()));
}

// Nothing of the log is drawn outside its own area: a line of more rows than the control has
// keeps its last rows on its place and loses the ones above the top edge, an older line that
// reaches above the top is left out, and a shown panel beside the log in its rows
// (the card bar) ends the area short of the panel, where the lines wrap. Hidden, the panel
// gives the width back.
TEST_F(LogControlTest, NoRowIsDrawnOutsideTheLogsOwnAreaNorOverAPanelBesideIt)
{
    const std::string long_ = "Your Headquarters stands on that hex and cannot move: choose another hex, "
                              "or wait for the next turn, when every unit of yours may move again.";
    log->size.y = 36;
    log->position = {20, 454};
    parent->layout({800, 600}, screen);
    log->addLine("older", {255, 255, 255});
    log->addLine(long_, {255, 0, 0});
    auto drawn = render();
    ASSERT_EQ(drawn.size(), 1u) << "the older line stands wholly above the control";
    ASSERT_GT(drawn[0].lineBoxes.size(), 2u) << "a line of more rows than the control has";
    EXPECT_EQ(drawn[0].rect, (Rect{20, 454, 320, 490})) << "drawn only inside the control";
    EXPECT_LE(drawn[0].lineBoxes.back().bottom, 490) << "its last row on its place";

    // An older line half above the top edge is left out, not sliced through its letters; so is
    // an older message of two rows of which one would fit (the shipped log, 100 high, after four
    // messages of two rows each).
    log->size.y = 45;
    log->position = {20, 445};
    parent->layout({800, 600}, screen);
    log->lines.clear();
    for (const char* text : {"first", "second", "third"})
        log->addLine(text, {255, 255, 255});
    drawn = render();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].text, "second");
    EXPECT_EQ(drawn[1].rect, (Rect{20, 454, 320, 472}));
    const std::string twoRows = "A Light Tank was destroyed near the northern gold mine by artillery.";
    log->size.y = 100;
    log->position = {20, 390};
    parent->layout({800, 600}, screen);
    log->lines.clear();
    for (int i = 0; i < 4; ++i)
        log->addLine(twoRows, {255, 255, 255});
    drawn = render();
    ASSERT_FALSE(drawn.empty());
    ASSERT_EQ(drawn[0].lineBoxes.size(), 2u) << "each message takes two rows";
    EXPECT_EQ(drawn.size(), 2u);
    for (const HeadlessTextDraw& d : drawn) {
        EXPECT_GE(d.rect.top, 390) << "a message cut by the top edge";
        for (const Rect& box : d.lineBoxes)
            EXPECT_GE(box.top, 390) << "a row cut by the top edge";
    }

    // A panel beside it in its rows, as the card bar on a narrow screen.
    auto bar = std::make_shared<Window>();
    bar->name = "cardTray";
    bar->position = {250, 430};
    bar->size = {300, 72};
    parent->addChild(false, bar);
    parent->layout({800, 600}, screen);
    log->lines.clear();
    log->addLine(long_, {255, 0, 0});
    drawn = render();
    ASSERT_EQ(drawn.size(), 1u);
    const int right = 250 - LogControl::panelGap;
    EXPECT_EQ(drawn[0].rect.right, right);
    for (const Rect& box : drawn[0].lineBoxes)
        EXPECT_LE(box.right, right) << "a row runs over the panel";
    const size_t narrowRows = drawn[0].lineBoxes.size();

    // Hidden, the panel leaves the log its width; a panel above or below its rows never took it.
    bar->show = false;
    drawn = render();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect.right, 320);
    EXPECT_LT(drawn[0].lineBoxes.size(), narrowRows);
    bar->show = true;
    bar->position = {250, 300};
    parent->layout({800, 600}, screen);
    drawn = render();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect.right, 320);
}

TEST_F(LogControlTest, LinesFadeBetweenThirtyAndSixtySecondsKeepingTheirPlaces)
{
    advance(10.0f);
    log->addLine("old", {255, 255, 255});
    const auto alphaAt = [&](float clock) {
        advance(clock - log->clock);
        const auto drawn = render();
        return drawn.empty() ? 0u : alphaOf(drawn.front());
    };
    EXPECT_EQ(alphaAt(40.0f), 255u);
    EXPECT_NEAR(static_cast<int>(alphaAt(55.0f)), 128, 1);
    EXPECT_EQ(alphaAt(70.0f), 0u);
    EXPECT_FLOAT_EQ(log->lineAlpha(log->lines.front()), 0.0f);

    // An invisible line keeps its place: the new line pushes the older visible ones up.
    log->addLine("middle", {255, 255, 255});
    log->addLine("new", {255, 255, 255});
    auto drawn = render();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].rect.bottom, 472);
    log->addLine("newest", {255, 255, 255});
    drawn = render();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].text, "new");
    EXPECT_EQ(drawn[1].rect.bottom, 472);
    EXPECT_EQ(drawn[2].rect.bottom, 454);
    // The shared font gets its own colour and opacity back.
    EXPECT_EQ(font->color, (Vector3i{255, 255, 255}));
    EXPECT_FLOAT_EQ(font->alpha, 1.0f);

    // While the parent or the control is hidden the clock stands still.
    const float clock = log->clock;
    parent->show = false;
    advance(100.0f);
    parent->show = true;
    log->show = false;
    advance(100.0f);
    log->show = true;
    EXPECT_FLOAT_EQ(log->clock, clock);
}

TEST_F(LogControlTest, ChatMessagesPlayTheChatSoundAndShowMembersInTheirKindsColour)
{
    log->setMembers({{7, "ann"}, {9, "bob"}});
    EXPECT_EQ(log->lines.front().text, "in chat: ann, bob");
    EXPECT_EQ(log->lines.front().color, (Vector3i{255, 255, 0}));

    const size_t playing = SoundManager::instance()->playing().size();
    log->onChatMessage(7, ChatTarget::Team, "hello");
    ASSERT_EQ(SoundManager::instance()->playing().size(), playing + 1);
    const SoundRecord& sound = SoundManager::instance()->playing().back().record;
    EXPECT_EQ(sound.name, "ui/chat");
    EXPECT_EQ(sound.category, SoundCategory::Unscaled);
    EXPECT_FALSE(sound.loop);
    EXPECT_EQ(log->lines.front().text, "ann: hello");
    EXPECT_EQ(log->lines.front().color, (Vector3i{0, 255, 0}));

    log->onChatMessage(9, ChatTarget::Player, "psst");
    EXPECT_EQ(log->lines.front().color, (Vector3i{255, 0, 255}));
    log->onChatMessage(9, ChatTarget::All, "all");
    EXPECT_EQ(log->lines.front().color, (Vector3i{255, 255, 255}));

    // A stranger's message sounds but shows nothing.
    const size_t lines = log->lines.size();
    log->onChatMessage(3, ChatTarget::All, "who am I");
    EXPECT_EQ(log->lines.size(), lines);
    EXPECT_EQ(SoundManager::instance()->playing().size(), playing + 4);

    log->onMemberJoined(3, "cy");
    EXPECT_EQ(log->lines.front().text, "cy joined");
    log->onMemberLeft(7);
    EXPECT_EQ(log->lines.front().text, "ann left");
    log->onSystemLine("turn 5");
    EXPECT_EQ(log->lines.front().color, (Vector3i{255, 255, 0}));
    const auto drawn = render();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().text, "turn 5");
    EXPECT_EQ(drawn.front().color, 0xFFFFFF00u);
}

TEST_F(LogControlTest, TheLogKeepsTwoHundredLinesAndClearLinesEmptiesOnlyThem)
{
    log->setMembers({{1, "ann"}});
    log->setRoomId(12);
    for (int i = 0; i < 250; ++i)
        log->addLine(std::to_string(i), {255, 255, 255});
    ASSERT_EQ(log->lines.size(), LogControl::maxLines);
    EXPECT_EQ(log->lines.front().text, "249");
    EXPECT_EQ(log->lines.back().text, "50");

    const float clock = log->clock;
    log->clearLines();
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(log->roomId(), 12);
    EXPECT_EQ(log->members.size(), 1u);
    EXPECT_FLOAT_EQ(log->clock, clock);
}

TEST_F(LogControlTest, ARemovedLogIsDroppedByItsParent)
{
    log->markRemoved();
    EXPECT_TRUE(log->update(0.1f, screen));
    advance(0.1f);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(LogControlTest, SetRoomIdRegistersWithTheDispatcherInPlaceOfAnyEarlierRoom)
{
    // Without a dispatcher the id is only stored.
    log->setRoomId(4);
    EXPECT_EQ(log->roomId(), 4);

    DispatcherGuard guard;
    ChatDispatcher& d = *guard.dispatcher;
    log->setMembers({{7, "ann"}});
    log->setRoomId(5);
    log->setRoomId(6);
    EXPECT_EQ(log->roomId(), 6);
    EXPECT_THAT(d.rooms(), ElementsAre(std::pair<const int, ChatClient*>{6, log.get()}));

    d.onReceiveChat(6, 7, ChatTarget::All, "hi");
    EXPECT_EQ(log->lines.front().text, "ann: hi");
    const size_t lines = log->lines.size();
    d.onReceiveChat(5, 7, ChatTarget::All, "elsewhere");
    EXPECT_EQ(log->lines.size(), lines);

    // A later view of the room replaces the log; a copy is registered nowhere.
    auto copy = std::static_pointer_cast<LogControl>(std::shared_ptr<Persistable>(log->clone()));
    EXPECT_EQ(copy->roomId(), 6);
    EXPECT_EQ(copy->lines.size(), log->lines.size());
    EXPECT_EQ(copy->font, log->font);
    copy.reset();
    EXPECT_EQ(d.findClient(6), log.get());
    NotingChatClient other;
    d.addClient(6, &other);
    EXPECT_EQ(d.findClient(6), &other);

    // A view that goes is unregistered.
    log->setRoomId(8);
    EXPECT_EQ(d.rooms().size(), 2u);
    parent.reset();
    log.reset();
    EXPECT_EQ(d.findClient(8), nullptr);
    EXPECT_EQ(d.findClient(6), &other);
}

TEST_F(LogControlTest, TheFontKeyIsWrittenOnlyWhenSet)
{
    auto read = test::objectFromText<LogControl>(
        "object LogControl\n{\n\tfont = object Font { fontSize = 12; }\n\tname = \"chatlog\";\n}\n");
    ASSERT_TRUE(read && read->font);
    EXPECT_EQ(read->font->fontSize, 12);
    EXPECT_EQ(read->name, "chatlog");
    EXPECT_NE(test::documentOf(*read).find("fontSize = 12;"), std::string::npos);
    LogControl bare;
    EXPECT_EQ(test::documentOf(bare).find("font"), std::string::npos);
}

TEST(PlayerColorRgbTest, SixColoursByNumberAndBlackOutside)
{
    const std::vector<Vector3i> expected{{255, 255, 255}, {0, 255, 0}, {255, 0, 255}, {255, 255, 0}, {32, 32, 255}, {255, 0, 0}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(playerColorRgb(i), expected[static_cast<size_t>(i)]) << i;
    for (int i : {-1, 6, 100})
        EXPECT_EQ(playerColorRgb(i), (Vector3i{0, 0, 0})) << i;
}

} // namespace vx
