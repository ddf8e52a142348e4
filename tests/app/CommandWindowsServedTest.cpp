// The order menu surrendering on the loopback test game server (the game menu's Surrender is the
// same): the call with the open game's id, the success (the game off the player's list) and the
// fault, and the exit dialog's Enter surrendering before the unsubscription.

#include "GameAppFixture.h"

#include "app/MyGamesAndTournaments.h"
#include "app/game/GameStateFunctions.h"
#include "app/screens/ExitGameDlg.h"
#include "app/screens/OrderMenu.h"
#include "ui/Control.h"
#include "ui/MessageDialog.h"
#include "ui/WindowCommandType.h"

#include <gmock/gmock.h>

using namespace vx;
using namespace vx::test;

namespace {

constexpr int servedGameId = 41;

class CommandWindowsServedTest : public GameAppTest {
protected:
    void SetUp() override
    {
        GameAppTest::SetUp();
        GameFlowState::instance()->surrenderPending = false;
        startApp();
        app->myGames = std::make_shared<MyGamesAndTournaments>();
        MyGameRecord game;
        game.gameId = servedGameId;
        app->myGames->replaceGames({game});
        GameContext::instance()->gameId = servedGameId;
        GameContext::instance()->turnNumber = 2;
        // An open game has its states, as the program's joining makes them.
        createGameStates(nullptr);
        app->setClientState(ClientState::EditTurn);
    }
    void TearDown() override
    {
        GameFlowState::instance()->surrenderPending = false;
        GameAppTest::TearDown();
    }
    bool listed() const { return !app->myGames->games.empty(); }
    // The position of the method's first request among all the server has had; -1 for none.
    long firstRequest(const std::string& method) const
    {
        const auto all = server->requests();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].method == method)
                return static_cast<long>(i);
        }
        return -1;
    }
};

} // namespace

TEST_F(CommandWindowsServedTest, TheOrderMenusSurrenderSendsTheCallAndItsSuccessForgetsTheGame)
{
    OrderMenu& menu = *root().orderMenu;
    menu.onCommand(WindowCommandType::click, "surrender");
    auto questions = dialogs();
    ASSERT_EQ(questions.size(), 1u);
    questions[0]->onCommand(WindowCommandType::click, "ok");
    // Marked when the server takes it, not before.
    EXPECT_FALSE(GameFlowState::instance()->surrenderPending);
    ASSERT_TRUE(served("Surrender", 1));
    EXPECT_EQ(server->requestsOf("Surrender")[0].value, servedGameId);
    ASSERT_TRUE(frames([&] { return !listed(); }));
    EXPECT_TRUE(GameFlowState::instance()->surrenderPending);
    // Still in the game: the surrender goes out with the turn's orders.
    EXPECT_EQ(GameContext::instance()->gameId, servedGameId);
}

// A surrender the server refuses was not made: the player is told by the game's name, the game
// stays his, and Surrender is offered again.
TEST_F(CommandWindowsServedTest, AFaultOfTheOrderMenusSurrenderIsSaidByNameAndSurrenderIsOfferedAgain)
{
    fault("Surrender", 9, "not yours");
    OrderMenu& menu = *root().orderMenu;
    EXPECT_EQ(menu.surrenderGame(), ActOutcome::awaiting);
    ASSERT_TRUE(served("Surrender", 1));
    ASSERT_TRUE(frames([&] { return !dialogs().empty(); }));
    frame();
    EXPECT_TRUE(listed());
    EXPECT_FALSE(GameFlowState::instance()->surrenderPending);
    const auto said = dialogs();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0]->text->text, "Surrendering game " + std::to_string(servedGameId) + " failed: not yours");
    EXPECT_TRUE(canSurrender());
    EXPECT_TRUE(std::dynamic_pointer_cast<Control>(menu.surrender)->enabled);
}

// A surrender's failure names the game by the name the player's list gave it, also after a status
// of the game that leaves its name out (the game started, its turn moved on): the same game is
// never said by its number on one page and by its name on another.
TEST_F(CommandWindowsServedTest, AFailedSurrenderNamesTheGameByItsNameAfterAStatusWithoutIt)
{
    fault("Surrender", 9, "not yours");
    MyGameRecord listed;
    listed.gameId = servedGameId;
    listed.gameName = "Duel at dawn";
    listed.mapName = "duel";
    app->myGames->replaceGames({listed});
    for (const bool statusCame : {false, true}) {
        SCOPED_TRACE(statusCame ? "after a status without the name" : "as listed");
        if (statusCame) {
            MyGameRecord status;
            status.gameId = servedGameId;
            status.state = GameStatus::Running;
            status.turnNumber = 3;
            app->myGames->onMyGameStatus(status);
            ASSERT_EQ(app->myGames->games.size(), 1u);
            EXPECT_EQ(app->myGames->games[0].turnNumber, 3) << "the status not taken";
            EXPECT_EQ(app->myGames->games[0].mapName, "duel");
        }
        EXPECT_EQ(root().orderMenu->surrenderGame(), ActOutcome::awaiting);
        ASSERT_TRUE(frames([&] { return !dialogs().empty(); }));
        frame();
        const auto said = dialogs();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0]->text->text, "Surrendering Duel at dawn failed: not yours");
        said[0]->close();
        frame();
        frame();
    }
}

TEST_F(CommandWindowsServedTest, EnterInTheExitDialogSurrendersBeforeTheUnsubscriptionAndForgetsTheGame)
{
    root().orderMenu->onCommand(WindowCommandType::click, "exit");
    auto asked = windows.shown<ExitGameDlg>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0]->onKeyDown({InputEvent::keyDown, 28, 0, 0}));
    ASSERT_TRUE(served("Surrender", 1));
    ASSERT_TRUE(served("UnsubscribeFromGame", 1));
    EXPECT_LT(firstRequest("Surrender"), firstRequest("UnsubscribeFromGame"));
    EXPECT_EQ(server->requestsOf("Surrender")[0].value, servedGameId);
    // The reply comes after the game view was left; it still names the surrendered game.
    ASSERT_TRUE(frames([&] { return !listed(); }));
    EXPECT_EQ(GameContext::instance()->gameId, 0);
    // No game is open to surrender any more: the button follows the rule until the next game.
    EXPECT_TRUE(root().orderMenu->surrender && !std::dynamic_pointer_cast<Control>(root().orderMenu->surrender)->enabled);
}
