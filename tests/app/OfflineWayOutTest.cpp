// The ways out of an offline game ("--map outpost", no login), as a player finds them: each state
// reached by input from a fresh start, left by Escape or a button on screen, and the page it lands
// on is the login page, which takes the pointer and the keys.
#include "OfflinePlayThroughFixture.h"

#include "app/screens/Login.h"
#include "support/KeyCodes.h"
#include "ui/EditBox.h"
#include "ui/MenuStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vx::test {
namespace {

class OfflineWayOutTest : public OfflinePlayThroughFixture<> {
protected:
    bool shownSoon(const std::string& path, int passes = 600)
    {
        return player.passUntil([&] { return ClientPlayer::isShown(path); }, passes);
    }
    bool clickWhenShown(const std::string& path) { return shownSoon(path, 60) && player.click(path); }
    // Escape's game menu and one of its buttons.
    bool openGameMenuAnd(const std::string& button)
    {
        player.press(escapeKey);
        return clickWhenShown(button);
    }
    // The game menu's Exit game (an offline game is left without a question).
    bool escapeFromTheGame() { return openGameMenuAnd("inGameMenu/exit"); }
    // The title dialog closed and the saved deck chosen: the deck page.
    bool toTheDeckPage()
    {
        return clickWhenShown("outpost/close") && clickWhenShown("deckSelector/deckSlot0/select") &&
            shownSoon("currentDeckDlg/submit") && state() == ClientState::EditDeck;
    }
    bool toTurnTwo()
    {
        return toTheDeckPage() && player.click("currentDeckDlg/submit") && reachTurn(2);
    }
    // The turn's playback watched, its mission dialogs closed, until the turn is edited.
    bool reachTurn(int t)
    {
        return player.passUntil(
            [&] {
                for (const char* dialog : {"outpostContact", "outpostFirstKill", "outpostGoldMine", "outpostTaken"})
                    if (ClientPlayer::isShown(dialog))
                        player.click(std::string(dialog) + "/close");
                return state() == ClientState::GameOver || (turn() == t && state() == ClientState::EditTurn);
            },
            3000);
    }
    // The login page on top, its name box taking a click and typing, no game menu under Escape.
    void expectAUsableLoginPage()
    {
        ASSERT_TRUE(player.passUntil([] {
            const auto& pages = MenuStack::instance()->pages();
            return !pages.empty() && std::dynamic_pointer_cast<Login>(pages.back()) && pages.back()->isShownInTree();
        }, 60)) << "a dead end: " << ClientPlayer::under() << "\n" << trace();
        EXPECT_EQ(state(), ClientState::Menu);
        ASSERT_TRUE(player.typeInto("login/username", "ann")) << ClientPlayer::atMiddleOf("login/username");
        const auto name = ClientPlayer::find<EditBox>("login/username");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text, "ann");
        player.press(escapeKey);
        ASSERT_TRUE(player.passes(3));
        EXPECT_FALSE(ClientPlayer::isShown("inGameMenu")) << "a game menu without a game";
        EXPECT_TRUE(ClientPlayer::isShown("login/exit"));
    }
};

TEST_F(OfflineWayOutTest, EveryStateHasAWayOutToAPageThePlayerCanUse)
{
    struct Row {
        const char* state;
        std::function<bool()> enter;
        std::function<bool()> wayOut;
    };
    const Row rows[] = {
        {"the map's title dialog, by its close and Escape", [] { return true; },
            [&] { return clickWhenShown("outpost/close") && escapeFromTheGame(); }},
        {"the deck selector, by Escape", [&] { return clickWhenShown("outpost/close") && shownSoon("deckSelector"); },
            [&] { return escapeFromTheGame(); }},
        {"the deck page, by Escape", [&] { return toTheDeckPage(); }, [&] { return escapeFromTheGame(); }},
        {"a turn, by the order menu's Exit", [&] { return toTurnTwo(); },
            [&] { return clickWhenShown("gameUi/orderMenu/exit"); }},
        {"a turn's playback, by Escape while it is processed",
            [&] {
                return toTurnTwo() && player.click("gameUi/orderMenu/submit") &&
                    player.passUntil([&] { return state() != ClientState::EditTurn; }, 10);
            },
            [&] {
                // The game menu opened while the turn is processed stays over its playback.
                player.press(escapeKey);
                return shownSoon("inGameMenu/exit", 20) &&
                    player.passUntil([&] { return state() == ClientState::Playback; }, 100) &&
                    player.click("inGameMenu/exit");
            }},
        {"the game over, by its window's exit",
            [&] {
                // Surrendered, the turn's submission ends the game.
                return toTurnTwo() && openGameMenuAnd("inGameMenu/surrender") &&
                    clickWhenShown("okCancelMessageDialog/ok") && clickWhenShown("gameUi/orderMenu/submit") &&
                    reachTurn(3) && state() == ClientState::GameOver;
            },
            [&] { return clickWhenShown("gameUi/gameOver/exit"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
        player.showWindow();
        ASSERT_TRUE(shownSoon("outpost")) << trace();
        ASSERT_TRUE(row.enter()) << clientStateName(state()) << ": " << ClientPlayer::under() << "\n" << trace();
        ASSERT_TRUE(row.wayOut()) << clientStateName(state()) << ": " << ClientPlayer::under() << "\n" << trace();
        ASSERT_NO_FATAL_FAILURE(expectAUsableLoginPage());
    }
}

} // namespace
} // namespace vx::test
