// Whole offline games on the bundled "outpost" map in the running client on the screen bench: the
// title dialog holds the first turn until the player closes it, every later turn is submitted
// from the order menu with the orders tools/offline's scripted player writes from the view the
// client shows, the mission dialogs of the playback are closed as they come, and the game-over
// window lists both players with the outcome's causes and plays one sound. A second game in the
// same run shows the window again.
#include "OfflineOutpost.h"
#include "app/screens/GameOver.h"
#include "app/screens/GameUi3.h"
#include "app/screens/InGameDlg.h"
#include "brask/io/DocumentText.h"
#include "offline/ScriptedPlayer.h"
#include "world/Orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

class OutpostWholeGameTest : public ::testing::Test {
protected:

    // The client up with a game started, on the title dialog.
    void openTheFirstGame()
    {
        ASSERT_TRUE(game.open()) << bench.failure() << "\n" << bench.trace();
        ASSERT_TRUE(game.startGame()) << bench.trace();
    }

    // The game cut short: the state of its first turn ends it after turnLimit turns.
    static void cutShort(int32_t turnLimit)
    {
        HexState state;
        ASSERT_TRUE(DocumentText::read(OfflineOutpost::local().turns.at(0).fullState, state));
        state.turnLimit = turnLimit;
        OfflineOutpost::local().turns[0].fullState = DocumentText::write(state);
    }

    // From the title dialog to the game-over window: the dialog holds the game until it is
    // closed, the deck page submits turn 1, the scripted player every later turn.
    void playToTheEnd()
    {
        ASSERT_EQ(game.state(), ClientState::MissionDialogOpen) << bench.trace();
        const auto titles = bench.shown<InGameDlg>();
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles.front()->name, "outpost");
        EXPECT_EQ(titles.front()->pages.size(), 3u);
        // Nothing moves on while it is open.
        bench.step(30, 0.1f);
        EXPECT_EQ(game.state(), ClientState::MissionDialogOpen);
        EXPECT_EQ(OfflineOutpost::turn(), 1);
        ASSERT_EQ(game.closeMissionDialogs(), 1);
        ASSERT_TRUE(bench.stepUntil([&] { return game.state() == ClientState::EditDeck; }, 100, 0.1f)) << bench.trace();
        ASSERT_NO_FATAL_FAILURE(game.submitTheDeck());

        const ScriptedPlayer player(GameFlowState::localPlayerId(), 31);
        for (int guard = 0; guard < 8 && game.state() != ClientState::GameOver; ++guard) {
            const int32_t t = OfflineOutpost::turn();
            SCOPED_TRACE(t);
            std::string ordersText;
            std::string error;
            ASSERT_TRUE(player.makeOrders(GameFlowState::instance()->gameStateText, t, ordersText, error)) << error;
            Orders orders;
            ASSERT_TRUE(DocumentText::read(ordersText, orders)) << ordersText;
            GameFlowState::instance()->pendingOrders = orders.orders;
            ASSERT_TRUE(game.press("gameUi/orderMenu/submit")) << bench.trace();
            EXPECT_EQ(game.ordersOf(t), DocumentText::write(orders)) << "the scripted orders, as written";
            ASSERT_TRUE(stepClosingMissionDialogs(
                bench,
                [&] {
                    return game.state() == ClientState::GameOver ||
                           (OfflineOutpost::turn() == t + 1 && game.state() == ClientState::EditTurn);
                },
                400, 0.25f, 6))
                << "turn " << OfflineOutpost::turn() << "\n" << bench.trace();
        }
        ASSERT_EQ(game.state(), ClientState::GameOver) << bench.trace();
        bench.step(5, 0.1f);
    }

    // The game-over window as the final state says it: both players, the causes, the banner and
    // one sound for the viewed player.
    void expectTheGameOverWindow(size_t soundsBefore)
    {
        const auto window = GameFlowState::instance()->rootScreen->gameOver;
        ASSERT_TRUE(window);
        EXPECT_TRUE(bench.isShown("gameUi/gameOver")) << bench.trace();
        const HexState& final = *GameContext::instance()->editState;
        ASSERT_TRUE(final.gameOver);
        ASSERT_EQ(final.players.size(), 2u);
        std::vector<int> keys;
        for (const ListRow& row : window->playerList->getRows())
            keys.push_back(row.key);
        std::vector<int> players;
        for (const Player& p : final.players)
            players.push_back(static_cast<int>(p.id));
        std::sort(keys.begin(), keys.end());
        std::sort(players.begin(), players.end());
        EXPECT_EQ(keys, players) << "a row per player, the computer's too";
        EXPECT_TRUE(std::find(keys.begin(), keys.end(), static_cast<int>(Player::firstCpuId)) != keys.end());
        EXPECT_EQ(window->endCause->text, GameOver::endCauseText(final.outcome.endCause));
        EXPECT_EQ(window->winCause->text, GameOver::winCauseText(final.outcome.winCause));
        EXPECT_FALSE(window->endCause->text.empty());
        EXPECT_FALSE(window->winCause->text.empty());

        const Player* me = final.findPlayer(GameFlowState::localPlayerId());
        ASSERT_TRUE(me);
        const bool won = me->team == final.outcome.winningTeam;
        EXPECT_EQ(window->victory->show, won);
        EXPECT_EQ(window->defeat->show, !won);
        std::vector<std::string> outcomeSounds;
        for (size_t i = soundsBefore; i < bench.sounds().size(); ++i)
            if (bench.sounds()[i] == "victory" || bench.sounds()[i] == "defeat")
                outcomeSounds.push_back(bench.sounds()[i]);
        EXPECT_EQ(outcomeSounds, std::vector<std::string>{won ? "victory" : "defeat"});
    }

    OfflineOutpost game;
    ScreenBench& bench = game.bench;
};

} // namespace

TEST_F(OutpostWholeGameTest, TwoGamesInOneRunEachEndInTheGameOverWindowWithOneSound)
{
    ASSERT_NO_FATAL_FAILURE(openTheFirstGame());
    ASSERT_NO_FATAL_FAILURE(cutShort(4));
    size_t soundsBefore = bench.sounds().size();
    ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    ASSERT_NO_FATAL_FAILURE(expectTheGameOverWindow(soundsBefore));

    // "exit" hides the window and leaves the game.
    ASSERT_TRUE(game.press("gameUi/gameOver/exit")) << bench.trace();
    bench.step(3, 0.1f);
    EXPECT_FALSE(bench.isShown("gameUi/gameOver"));
    EXPECT_EQ(game.state(), ClientState::Menu);
    EXPECT_TRUE(game.local().resultSent);

    // The second game of the run ends in the same window, filled and heard again.
    ASSERT_TRUE(game.startGame()) << bench.trace();
    ASSERT_NO_FATAL_FAILURE(cutShort(3));
    soundsBefore = bench.sounds().size();
    ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    ASSERT_NO_FATAL_FAILURE(expectTheGameOverWindow(soundsBefore));
}
