// The shipped in-game chat box drawn on Mesa over an 800 x 600 screen: its dark strip centred low
// on the screen and the line being typed inked inside its edit box; and over the root screen of a
// game on the duel map in turn editing, with the team channel chosen.
#include "ScreenDrawingTest.h"
#include "app/game/GameFlowState.h"
#include "app/screens/ChatBox.h"
#include "app/screens/GameUi3.h"
#include "brask/io/PersistableFactory.h"
#include "ui/WindowColor.h"
#include "world/HexState.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx {
namespace chatBoxDrawingTest {

class ChatBoxDrawingTest : public test::ScreenDrawingTest {
protected:
    ChatBoxDrawingTest() : ScreenDrawingTest(800, 600) {}
    void TearDown() override
    {
        box.reset();
        GameContext::instance()->reset();
        ClientSession::instance()->playerId = 0;
        PlayerNames::instance()->clear();
        GameFlowState::instance()->lastChatChannel.clear();
        ScreenDrawingTest::TearDown();
    }

    std::shared_ptr<ChatBox> box;
};

TEST_F(ChatBoxDrawingTest, TheStripSitsCentredLowWithTheTypedLineInItsEditBox)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore(ChatBox::definitionName, box)) << trace();
    ASSERT_TRUE(box && box->editBox && box->background);
    const Image empty = drawOnScreen(box);
    box->editBox->setText("/tell Bo hold the bridge");
    const Image typed = drawOnScreen(box);
    savePicture(empty, "empty");
    savePicture(typed, "typed");

    // Centred across the screen, in the lower part, the black around it untouched.
    const platform::Rect& r = box->absoluteRect;
    EXPECT_EQ(r.left + r.right, 800);
    EXPECT_GT(r.top, 300);
    EXPECT_LT(r.bottom, 600);
    EXPECT_EQ(typed.at(r.left - 3, (r.top + r.bottom) / 2), 0xff000000u);
    EXPECT_EQ(typed.at((r.left + r.right) / 2, r.bottom + 3), 0xff000000u);
    EXPECT_EQ(typed.at((r.left + r.right) / 2, r.top - 3), 0xff000000u);

    // The strip's colour, nine tenths opaque over black, in its corners.
    const auto look = std::dynamic_pointer_cast<WindowColor>(box->background->visual);
    ASSERT_TRUE(look);
    Vector4 onBlack = look->color;
    onBlack.x *= onBlack.w;
    onBlack.y *= onBlack.w;
    onBlack.z *= onBlack.w;
    for (const auto& [x, y] : {std::pair{r.left + 3, r.top + 3}, std::pair{r.right - 4, r.bottom - 4}})
        EXPECT_TRUE(colourNear(typed.at(x, y), test::argbOf(onBlack), 8)) << std::hex << typed.at(x, y);

    // No ink before typing; the typed line inked from the edit box's left edge.
    const platform::Rect& field = box->editBox->absoluteRect;
    EXPECT_EQ(test::inkWithin(empty, field).count, 0);
    const test::InkBox ink = test::inkWithin(typed, field);
    EXPECT_GT(ink.count, 80);
    EXPECT_LT(ink.left - field.left, 12);
    EXPECT_GT(ink.right - ink.left, 100);
}

TEST_F(ChatBoxDrawingTest, OverAGameTheBoxShowsTheChosenChannelAndTheTypedLine)
{
    // Ada (1) against Bo (2) on the duel map, seen by Ada, her turn being edited.
    auto& context = *GameContext::instance();
    context.reset();
    context.editState = std::make_unique<HexState>();
    Player ada;
    ada.id = 1;
    ada.gold = 450;
    Player bo;
    bo.id = 2;
    bo.team = 1;
    bo.color = PlayerColor::Blue;
    ASSERT_TRUE(context.editState->setup("Duel", 1, "duel", 450, 20, {ada, bo}));
    context.currentState = context.editState.get();
    ClientSession::instance()->playerId = 1;
    PlayerNames::instance()->setName(1, "Ada", 3);
    PlayerNames::instance()->setName(2, "Bo", 5);
    std::shared_ptr<GameUi3> screen;
    ASSERT_TRUE(GameUi3::load(screen)) << trace();

    // The channel chosen in an earlier box.
    GameFlowState::instance()->lastChatChannel = "team";
    ASSERT_TRUE(PersistableFactory::instance()->restore(ChatBox::definitionName, box)) << trace();
    ASSERT_EQ(box->currentChannel(), "team");
    box->editBox->setText("hold the ford");

    root = std::make_shared<Window>();
    root->size = {800, 600};
    root->addChild(false, screen);
    root->addChild(false, box);
    root->layout({800, 600}, screenRect);
    screen->loadPlayersWindow({1, 2});
    screen->updatePlayerInfo();
    screen->setMode(GameUiMode::EditTurn);
    for (int i = 0; i < 3; ++i)
        root->update(0.016f, screenRect);
    const Image picture = frame(*root, "overGame");
    ASSERT_EQ(picture.width, 800);

    // The strip over the game, its channel and its line inked in their own fields.
    const platform::Rect& r = box->absoluteRect;
    EXPECT_EQ(r.left + r.right, 800);
    const auto look = std::dynamic_pointer_cast<WindowColor>(box->background->visual);
    ASSERT_TRUE(look);
    Vector4 onBlack = look->color;
    onBlack.x *= onBlack.w;
    onBlack.y *= onBlack.w;
    onBlack.z *= onBlack.w;
    const int between = box->channel->absoluteRect.right + 2;
    EXPECT_TRUE(colourNear(picture.at(between, (r.top + r.bottom) / 2), test::argbOf(onBlack), 8))
        << std::hex << picture.at(between, (r.top + r.bottom) / 2);
    const test::InkBox channelInk = test::inkWithin(picture, box->channel->current->absoluteRect);
    EXPECT_GT(channelInk.count, 20) << "the channel's name";
    const test::InkBox typed = test::inkWithin(picture, box->editBox->absoluteRect);
    EXPECT_GT(typed.count, 80);
    EXPECT_GT(typed.right - typed.left, 60);
    // The game's screen is drawn around it.
    EXPECT_GT(test::inkWithin(picture, {0, 0, 800, r.top - 4}).count, 0) << "the game's own windows";
}

} // namespace chatBoxDrawingTest
} // namespace vx
