// Every map the help offers for offline play, played as a newcomer plays it: the program started on
// the map, driven only by the pointer, from its title dialog through the deck page and turn after
// turn until the computer has bought and moved units of its own, on to the game-over window and out.
#include "OfflinePlayThroughFixture.h"
#include "OfflineMapsOfTheHelp.h"

#include "app/GameApp.h"
#include "app/LocalServer.h"
#include "app/game/GameFlowState.h"
#include "app/screens/GameOver.h"
#include "app/screens/GameUi3.h"
#include "app/screens/GoldClock.h"
#include "app/screens/InGameDlg.h"
#include "app/screens/PlayerControl.h"
#include "app/screens/PlayersControl.h"
#include "app/screens/Login.h"
#include "brask/io/DocumentText.h"
#include "support/PlatformGuard.h"
#include "ui/ListView.h"
#include "ui/MenuStack.h"
#include "ui/TextControl.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vx::test {
namespace {

class OfflineMapsPlayThroughTest : public OfflinePlayThroughFixture<::testing::TestWithParam<std::string>> {
protected:
    // A mission dialog on screen (a trigger's, during the playback) closed by its button; the click
    // runs passes of the program, which change the windows, so one dialog a call.
    void closeMissionDialog()
    {
        std::string shown;
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (std::dynamic_pointer_cast<InGameDlg>(window) && window->show && !window->removeOnClose) {
                shown = window->name;
                break;
            }
        if (!shown.empty())
            player.click(shown + "/close");
    }
    // Edited (or over) at the turn, the playback's dialogs closed as they come.
    bool reachTurn(int t)
    {
        return player.passUntil(
            [&] {
                closeMissionDialog();
                return state() == ClientState::GameOver || (turn() == t && state() == ClientState::EditTurn);
            },
            3000);
    }

    // What the computer has done so far, read from the game's full state (the player sees only what
    // his units see): units beyond its headquarters, and units seen on another hex than before.
    void noteTheComputer()
    {
        HexState full;
        ASSERT_TRUE(DocumentText::read(LocalServer::instance()->turns.back().fullState, full));
        for (const auto& unit : full.units) {
            if (!unit || !Player::isCpuId(unit->playerId) || unit->stationary)
                continue;
            computerBought = true;
            const auto seen = firstSeen.emplace(unit->id, unit->position).first;
            computerMoved = computerMoved || !(seen->second == unit->position);
        }
    }

    // The figures left on screen beside the game-over table say what it says: each player's points
    // in the players panel, and the gold counter the player's gold, which is all he earned, as he
    // bought nothing.
    static void expectTheScreenAgreesWithTheTable()
    {
        const auto& root = GameFlowState::instance()->rootScreen;
        const auto table = ClientPlayer::find<GameOver>("gameUi/gameOver");
        ASSERT_TRUE(root && root->players && root->goldClock && table && table->playerList);
        ASSERT_FALSE(table->playerList->getRows().empty());
        for (const ListRow& row : table->playerList->getRows()) {
            ASSERT_GE(row.cells.size(), 3u);
            const std::string& name = row.cells[0].text;
            std::shared_ptr<PlayerControl> panel;
            ASSERT_TRUE(root->players->findPlayerControl(name, panel)) << name;
            const std::string& points = panel->victoryPoints->text;
            EXPECT_EQ(points.substr(0, points.find(' ')), row.cells[1].text) << name << " shows " << points;
            if (static_cast<uint32_t>(row.key) == GameFlowState::localPlayerId()) {
                EXPECT_EQ(root->goldClock->gold->text, row.cells[2].text) << "the gold counter of " << name;
            }
        }
    }

    std::map<int32_t, HexCoord> firstSeen;
    bool computerBought = false;
    bool computerMoved = false;
};

TEST(OfflineMapsOfTheHelp, AreNamedAtAll)
{
    EXPECT_GE(offlineMapsOfTheHelp().size(), 1u) << clientOptionsHelp();
}

TEST_P(OfflineMapsPlayThroughTest, TheComputerBuysAndMovesAndTheGameEndsInItsWindow)
{
    const std::string map = GetParam();
    ASSERT_TRUE(run.start({"--map", map})) << trace();
    ASSERT_TRUE(currentMap() && currentMap()->hasComputerSeat());
    // The game cut short to five turns, as its first state says, so that it ends soon.
    HexState first;
    ASSERT_TRUE(DocumentText::read(LocalServer::instance()->turns.at(0).fullState, first));
    first.turnLimit = 5;
    LocalServer::instance()->turns[0].fullState = DocumentText::write(first);
    player.showWindow();
    // The players panel has a row for the computer, a seat of the game.
    EXPECT_TRUE(std::any_of(first.players.begin(), first.players.end(), [](const Player& p) { return p.isCpu(); }))
        << "no computer player in the game";

    // The map's own title dialog, then the deck page's saved deck submitted.
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown(map); })) << trace();
    ASSERT_TRUE(player.click(map + "/close")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("deckSelector/deckSlot0/select"); })) << trace();
    ASSERT_TRUE(player.click("deckSelector/deckSlot0/select")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("currentDeckDlg/submit"); })) << trace();
    ASSERT_TRUE(player.click("currentDeckDlg/submit")) << ClientPlayer::under();
    ASSERT_TRUE(reachTurn(2)) << "turn " << turn() << " " << clientStateName(state()) << "\n" << trace();
    ASSERT_NE(state(), ClientState::GameOver) << "over at once: nobody to play against";
    ASSERT_NO_FATAL_FAILURE(noteTheComputer());

    // Submitted turn after turn from the order menu until the turn limit ends the game.
    for (int guardCount = 0; guardCount < 10 && state() != ClientState::GameOver; ++guardCount) {
        const int t = turn();
        ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << "turn " << t << ": " << ClientPlayer::under();
        ASSERT_TRUE(reachTurn(t + 1)) << "turn " << turn() << " " << clientStateName(state()) << "\n" << trace();
        ASSERT_NO_FATAL_FAILURE(noteTheComputer());
    }
    EXPECT_TRUE(computerBought) << "the computer bought no unit";
    EXPECT_TRUE(computerMoved) << "the computer moved no unit";
    ASSERT_EQ(state(), ClientState::GameOver) << trace();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/gameOver"); })) << trace();
    ASSERT_NO_FATAL_FAILURE(expectTheScreenAgreesWithTheTable());

    // Out of the game: the player lands where he can start again or quit.
    ASSERT_TRUE(player.click("gameUi/gameOver/exit")) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(5));
    const auto& pages = MenuStack::instance()->pages();
    ASSERT_FALSE(pages.empty()) << "no page to go on from";
    EXPECT_TRUE(std::dynamic_pointer_cast<Login>(pages.back())) << pages.back()->name;
}

INSTANTIATE_TEST_SUITE_P(EveryMapOfTheHelp, OfflineMapsPlayThroughTest, ::testing::ValuesIn(offlineMapsOfTheHelp()),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace vx::test
