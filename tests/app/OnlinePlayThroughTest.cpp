// The online client played through as a player plays it: the program started as main starts it,
// pointed by its own settings at the loopback test game server, and driven only by the pointer and
// the keys with frames on the manual clock. The server answers each call with the value the call
// reads and pushes what a game server pushes; the test reads back what the player sees.
#include "ClientPlayer.h"
#include "LocalGameStates.h"
#include "OnlineGameServer.h"
#include "OnlinePlayer.h"
#include "support/KeyCodes.h"
#include "support/PacedManualClock.h"

#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "app/screens/ReconnectDialog.h"
#include "support/PlatformGuard.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx::test {
namespace {

class OnlinePlayThroughTest : public ::testing::Test {
protected:
    static constexpr int gameId = OnlineGameServer::gameId;

    void SetUp() override
    {
        run.begin();
        ASSERT_TRUE(server.pointClientHere());
    }
    void TearDown() override { run.end(); }

    size_t served(const std::string& method) const { return server.served(method); }

    std::string trace() { return guard.debugOutput().text(); }
    ClientState state() { return run.client->app->clientState(); }
    template <class Condition>
    bool waitUntil(Condition condition, int maxPasses = 600)
    {
        return player.waitUntil(condition, maxPasses);
    }
    static bool homeShown() { return OnlinePlayer::homeShown(); }
    static bool loginShown() { return OnlinePlayer::loginShown(); }
    static std::vector<std::string> messages() { return OnlinePlayer::messages(); }

    // The program started without a login, its window shown, up to the login page.
    void startAtTheLoginPage()
    {
        ASSERT_TRUE(run.start({})) << trace();
        player.showWindow();
        ASSERT_TRUE(waitUntil(loginShown)) << trace();
    }
    void logIn(const std::string& password) { ASSERT_TRUE(player.logIn("ann", password)) << ClientPlayer::under(); }
    void startLoggedIn()
    {
        ASSERT_NO_FATAL_FAILURE(startAtTheLoginPage());
        ASSERT_NO_FATAL_FAILURE(logIn("given-Secret"));
        ASSERT_TRUE(waitUntil(homeShown)) << trace();
        ASSERT_TRUE(player.passes(5));
    }
    // The game's row on the resume page clicked: the client joins it.
    void joinFromTheResumePage()
    {
        ASSERT_EQ(player.joinFromTheResumePage(), gameId) << ClientPlayer::under() << "\n" << trace();
        ASSERT_TRUE(waitUntil([&] { return served("SubscribeToGame") > 0 && state() != ClientState::Menu; })) << trace();
    }

    // In place of the guard's clock: a connection's handshake waits get real time for the server.
    static PacedManualClock& installPacedClock()
    {
        auto clock = std::make_unique<PacedManualClock>();
        PacedManualClock& installed = *clock;
        platform::Platform::instance().setClock(std::move(clock));
        return installed;
    }

    PlatformGuard guard;
    PacedManualClock& clock = installPacedClock();
    OnlineGameServer server;
    ClientRun run;
    OnlinePlayer player{run, clock};
};

TEST_F(OnlinePlayThroughTest, LogInVisitEveryHomePageAndLogOff)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    EXPECT_EQ(server->requestsOf("Login").at(0).stringParam(0), "ann");
    EXPECT_EQ(server->requestsOf("Login").at(0).stringParam(1), "given-Secret");

    // Each page by its menu button; the page before it goes. (The campaign's button shows only on
    // the campaign's own server.)
    struct Page {
        const char* button;
        const char* page;
    };
    const Page pages[] = {{"resumeBtn", "resume"}, {"trainingBtn", "training"}, {"playOnlineBtn", "playOnline"},
        {"tournamentsBtn", "tournaments"}, {"newsBtn", "news"}};
    std::string before = "news";
    for (const Page& p : pages) {
        SCOPED_TRACE(p.page);
        ASSERT_TRUE(player.click(std::string("home/menu/") + p.button)) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([&] { return ClientPlayer::isShown(std::string("home/pages/") + p.page); }, 60)) << trace();
        if (before != p.page) {
            EXPECT_FALSE(ClientPlayer::isShown("home/pages/" + before));
        }
        before = p.page;
    }

    ASSERT_TRUE(player.click("home/menu/logoffBtn")) << ClientPlayer::under();
    EXPECT_TRUE(waitUntil(loginShown, 60)) << trace();
    EXPECT_TRUE(waitUntil([&] { return served("Logoff") == 1; }, 60));
}

TEST_F(OnlinePlayThroughTest, AGameNotStartedWaitsVisiblyAndExitOrEscapeLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    struct Case {
        const char* how;
        bool byKey;
    };
    for (const Case& c : {Case{"Exit", false}, Case{"Escape", true}}) {
        SCOPED_TRACE(c.how);
        const size_t unsubscribed = served("UnsubscribeFromGame");
        ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("waitingToStart/heading"); })) << trace();
        EXPECT_EQ(ClientPlayer::text("waitingToStart/heading"), "Waiting For Game To Start");
        EXPECT_TRUE(ClientPlayer::isShown("waitingToStart/exit"));
        if (c.byKey)
            player.press(escapeKey);
        else
            ASSERT_TRUE(player.click("waitingToStart/exit")) << ClientPlayer::atMiddleOf("waitingToStart/exit");
        ASSERT_TRUE(waitUntil(homeShown, 60)) << "still waiting: " << ClientPlayer::under() << "\n" << trace();
        EXPECT_EQ(state(), ClientState::Menu);
        EXPECT_FALSE(ClientPlayer::isShown("waitingToStart"));
        EXPECT_TRUE(waitUntil([&] { return served("UnsubscribeFromGame") == unsubscribed + 1; }, 60));
        // The page under the pointer takes its clicks again.
        ASSERT_TRUE(player.click("home/menu/trainingBtn")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([&] { return ClientPlayer::isShown("home/pages/training"); }, 60));
    }
}

TEST_F(OnlinePlayThroughTest, ATurnProcessingErrorIsSaidAndOkOrEnterReturnsToAWorkingHomePage)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    struct Case {
        const char* how;
        bool byKey;
    };
    for (const Case& c : {Case{"OK", false}, Case{"Enter", true}}) {
        SCOPED_TRACE(c.how);
        ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("waitingToStart"); })) << trace();
        server->pushValue("TurnProcessingStarted", wire::i(gameId));
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::text("gameEventText") == "Creating Game" &&
                                           ClientPlayer::isShown("gameEventText"); }))
            << trace();
        server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(true));
        ASSERT_TRUE(waitUntil([&] { return !messages().empty(); })) << trace();
        EXPECT_EQ(messages(), std::vector<std::string>{"Error creating game"});
        if (c.byKey)
            player.press(enterKey);
        else
            ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::atMiddleOf("okMessageDialog/ok");
        EXPECT_TRUE(waitUntil([&] { return messages().empty(); }, 30)) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil(homeShown, 30)) << trace();
        EXPECT_FALSE(ClientPlayer::isShown("gameEventText")) << ClientPlayer::text("gameEventText");
        EXPECT_EQ(state(), ClientState::Menu);
        // Nothing dims the page: the click lands on the button under the pointer.
        ASSERT_TRUE(player.click("home/menu/trainingBtn")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([&] { return ClientPlayer::isShown("home/pages/training"); }, 60)) << trace();
        ASSERT_TRUE(player.click("home/menu/newsBtn")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([&] { return ClientPlayer::isShown("home/pages/news"); }, 60)) << trace();
    }
}

TEST_F(OnlinePlayThroughTest, AWholeTurnIsPlayedOnline)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    // The states the server sends, made by the local game runner with the client's own unit table.
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    server.setReply("GetPlayerGameState", states.reply(2, OnlineGameServer::serverNow + 600));
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] {
        return state() == ClientState::EditTurn && GameContext::instance()->turnNumber == 2;
    }, 1500)) << clientStateName(state()) << "\n" << trace();
    EXPECT_TRUE(ClientPlayer::isShown("gameUi/orderMenu/submit"));

    // The orders go to the server with the turn they are for.
    ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return served("SubmitOrders") == 1; }, 60)) << trace();
    const GameRequest orders = server->requestsOf("SubmitOrders").at(0);
    EXPECT_EQ(orders.intMember(0, "gameId"), gameId);
    EXPECT_EQ(orders.intMember(0, "turnNumber"), 2);

    // The server resolves the turn: the client fetches the next state and plays the turn back.
    server.setReply("GetPlayerGameState", states.reply(3, OnlineGameServer::serverNow + 1200));
    server->pushValue("TurnProcessingStarted", wire::i(gameId));
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::Processing; }, 60)) << trace();
    EXPECT_EQ(ClientPlayer::text("gameEventText"), "Processing Turn");
    server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::Playback; }, 300)) << trace();
    ASSERT_TRUE(waitUntil([&] {
        return state() == ClientState::EditTurn && GameContext::instance()->turnNumber == 3;
    }, 3000)) << clientStateName(state()) << "\n" << trace();
    EXPECT_EQ(served("GetPlayerGameState"), 2u);

    // Out of the game, back on the home page, each way once with the game joined again between:
    // the order menu's "Exit" (above the task bar docked along the bottom edge) and the dialog's
    // "Later", or Escape's in-game menu and its "Exit". Neither surrenders the game.
    struct Way {
        const char* how;
        bool byEscape;
        const char* leave;
    };
    bool joined = true;
    for (const Way& w : {Way{"Exit", false, "exitGameDlg/temporarily"}, Way{"Escape", true, "inGameMenu/exit"}}) {
        SCOPED_TRACE(w.how);
        if (!joined) {
            ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
            ASSERT_TRUE(waitUntil([&] {
                return state() == ClientState::EditTurn && GameContext::instance()->turnNumber == 3;
            }, 1500)) << clientStateName(state()) << "\n" << trace();
        }
        joined = false;
        const size_t unsubscribed = served("UnsubscribeFromGame");
        if (w.byEscape)
            player.press(escapeKey);
        else
            ASSERT_TRUE(player.click("gameUi/orderMenu/exit")) << ClientPlayer::atMiddleOf("gameUi/orderMenu/exit");
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown(w.leave); }, 30)) << trace();
        ASSERT_TRUE(player.click(w.leave)) << ClientPlayer::atMiddleOf(w.leave);
        ASSERT_TRUE(waitUntil(homeShown, 60)) << trace();
        EXPECT_EQ(state(), ClientState::Menu);
        EXPECT_TRUE(waitUntil([&] { return served("UnsubscribeFromGame") == unsubscribed + 1; }, 60));
        EXPECT_EQ(served("Surrender"), 0u);
    }
}

TEST_F(OnlinePlayThroughTest, AConnectionLostBeforeTheLoginReplyIsSaidAndTheNextLoginWorks)
{
    ASSERT_NO_FATAL_FAILURE(startAtTheLoginPage());
    ASSERT_NO_FATAL_FAILURE(logIn("drop"));
    ASSERT_TRUE(waitUntil([&] { return !messages().empty(); })) << trace();
    EXPECT_EQ(messages(), std::vector<std::string>{"unable to connect to server"});
    ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return messages().empty(); }, 30));
    EXPECT_TRUE(loginShown());
    ASSERT_NO_FATAL_FAILURE(logIn("given-Secret"));
    ASSERT_TRUE(waitUntil(homeShown)) << trace();
    EXPECT_FALSE(ClientPlayer::isShown("reconnectDlg"));
}

// The game's chat room is left with the game: a later reconnection joins it no more.
TEST_F(OnlinePlayThroughTest, AGameLeftIsNotJoinedAgainNorItsChatRoomOnReconnect)
{
    constexpr int gameRoom = 61;
    server.setReply("SubscribeToGame", wire::i(gameRoom));
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("waitingToStart/exit"); })) << trace();
    ASSERT_TRUE(player.click("waitingToStart/exit")) << ClientPlayer::atMiddleOf("waitingToStart/exit");
    ASSERT_TRUE(waitUntil(homeShown, 60)) << trace();

    server->post([](GameSession& session) { session.drop(); });
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("reconnectDlg"); })) << trace();
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("reconnectDlg"); }, 1500)) << trace();
    ASSERT_TRUE(player.passes(10));
    EXPECT_EQ(served("Login"), 2u);
    for (const GameRequest& request : server->requestsOf("JoinChat"))
        EXPECT_NE(request.value, gameRoom);
    EXPECT_EQ(served("SubscribeToGame"), 1u);
    EXPECT_EQ(trace().find("re-entering chat room 61"), std::string::npos) << trace();
}

TEST_F(OnlinePlayThroughTest, AConnectionLostAfterTheLoginIsRenewedBehindTheReconnectDialog)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    server->post([](GameSession& session) { session.drop(); });
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("reconnectDlg"); })) << trace();
    EXPECT_EQ(ClientPlayer::text("reconnectDlg/status"), "reconnecting...");
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("reconnectDlg"); }, 1500)) << trace();
    EXPECT_EQ(served("Login"), 2u);
    EXPECT_EQ(server->requestsOf("Login").back().stringParam(1), "given-Secret");
    EXPECT_TRUE(homeShown());
    ASSERT_TRUE(player.click("home/menu/logoffBtn")) << ClientPlayer::under();
    EXPECT_TRUE(waitUntil(loginShown, 60)) << trace();
}

} // namespace
} // namespace vx::test
