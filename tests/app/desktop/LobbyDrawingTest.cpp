// The shipped lobby screens drawn by the running client on Mesa (SDL's offscreen driver), through
// the screen bench on the loopback server: the create-lobby dialog with a typed name, and a
// leader's lobby with three players, the first offered map and a few chat lines. Each picture is
// written to the test-output folder.
#include "app/desktop/BenchDrawingTest.h"
#include "ScreenDrawingTest.h"
#include "app/screens/CreateLobbyDlg.h"
#include "app/screens/Lobby.h"
#include "ui/WindowColor.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace lobbyDrawingTest {

using test::ScreenBench;

using test::rgbOf;

std::string mapValue()
{
    using namespace test::wire;
    return st({{"mapId", i(1)}, {"name", s("crossroads")}, {"desc", s("Four players hold the crossing.")},
        {"maxPlayers", i(4)}, {"maxPlayersRequired", b(false)}, {"minTeams", i(2)}, {"startingGold", i(100)},
        {"victoryPoints", i(11)}, {"author", s("us")}});
}

class LobbyDrawingTest : public test::BenchDrawingTest {
protected:
    ScreenBench::Options benchOptions() const override
    {
        ScreenBench::Options options;
        options.onRequest = [](test::GameSession& session, const test::GameRequest& request) {
            if (request.method == "GetMapList")
                session.respondWith(request.reqid, test::wire::arr({mapValue()}));
            else
                session.respondValue(request.reqid, 0);
        };
        return options;
    }
};

// A button's look for its state: the colour of that state's window 4 px inside its top left
// corner, and its caption inked.
void expectButtonLook(const ScreenBench& bench, const WindowButton& button, const char* look)
{
    std::shared_ptr<Window> window;
    ASSERT_TRUE(button.findDescendant(look, window)) << button.name;
    const platform::Rect& r = button.absoluteRect;
    bench.expectColour(r.left + 4, r.top + 4, rgbOf(window->visual), 12);
    bench.expectInk(button);
}

TEST_F(LobbyDrawingTest, TheCreateLobbyDialogShowsItsTitleTheTypedNameAndItsButtons)
{
    const auto dialog = openDialog<CreateLobbyDlg>(CreateLobbyDlg::definitionName, WindowScope::session());
    ASSERT_TRUE(dialog && dialog->gameName) << bench.trace();
    dialog->gameName->setText("Friday night");
    bench.moveTo(2, 2);
    bench.step(30);
    bench.screenshot("Lobby_createLobbyDlg");
    std::shared_ptr<Window> title;
    ASSERT_TRUE(dialog->findDescendant("title", title));
    bench.expectInk(*title);
    bench.expectInk(*dialog->gameName);
    for (const auto& button : {dialog->joinButton, dialog->createButton, dialog->cancelButton})
        expectButtonLook(bench, *button, "enabled");
}

TEST_F(LobbyDrawingTest, ALeadersLobbyShowsItsPlayersTheMapTheChatAndLaunch)
{
    const auto lobby = Lobby::open("Ann's game", 40, true);
    ASSERT_TRUE(lobby && lobby->chat && lobby->launch) << bench.trace();
    ASSERT_TRUE(bench.stepUntil([&] { return lobby->mapSelector->mapName->text == "crossroads"; })) << bench.trace();

    using namespace test::wire;
    std::vector<std::string> rows;
    const std::vector<std::pair<std::string, int>> players{{"Ann", 0}, {"Bob", 0}, {"Cy", 1}};
    for (size_t n = 0; n < players.size(); ++n)
        rows.push_back(st({{"playerId", i(500 + static_cast<int>(n))}, {"name", s(players[n].first)},
            {"team", i(players[n].second)}, {"ready", b(true)}}));
    bench.server()->pushValue("LobbyState",
        st({{"mapDef", mapValue()}, {"victoryPoints", i(11)}, {"secondsPerTurn", i(120)}, {"overclock", i(60)},
            {"turnLimit", i(0)}, {"sealedDeck", b(false)}, {"sealedPackCount", i(3)}, {"isCoop", b(false)},
            {"leader", i(0)}, {"slots", arr(rows)}}));
    ASSERT_TRUE(bench.stepUntil([&] { return lobby->slots[2]->playername->text == "Cy"; })) << bench.trace();
    lobby->chat->onSystemLine("Bob joined the lobby");
    lobby->chat->onSystemLine("Cy joined the lobby");
    // The pointer rests outside the lobby, so that no button shows its highlight.
    bench.moveTo(2, 2);
    bench.step(30);
    bench.screenshot("Lobby_leaderWithThreePlayers");

    for (size_t n = 0; n < lobby->slots.size(); ++n) {
        SCOPED_TRACE(n);
        const LobbySlot& slot = *lobby->slots[n];
        const platform::Rect& marker = slot.leader->absoluteRect;
        const int mx = (marker.left + marker.right) / 2;
        const int my = (marker.top + marker.bottom) / 2;
        if (n < players.size()) {
            bench.expectInk(*slot.playername);
            bench.expectInk(*slot.team);
        } else {
            EXPECT_EQ(bench.inkCount(*slot.playername), 0);
            EXPECT_EQ(bench.inkCount(*slot.team), 0);
        }
        // The marker's gold on the leader's row; the row's own colour where it stands elsewhere.
        bench.expectColour(mx, my, n == 0 ? rgbOf(slot.leader->visual) : rgbOf(slot.visual), 12);
    }

    bench.expectInk(*lobby->mapSelector->mapName);
    bench.expectInk(*lobby->mapSelector->description);
    bench.expectInk(*lobby->chat->chatLog);

    // "launch" in its enabled look.
    expectButtonLook(bench, *lobby->launch, "enabled");
}

} // namespace lobbyDrawingTest
} // namespace vx
