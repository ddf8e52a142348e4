// The online client played through as a player plays it: the program started as main starts it,
// pointed by its own settings at the loopback test game server, and driven only by the pointer and
// the keys with frames on the manual clock. The server answers each call with the value the call
// reads and pushes what a game server pushes; the test reads back what the player sees.
#include "ClientPlayer.h"
#include "LocalGameStates.h"
#include "OnlineGameServer.h"
#include "OnlinePlayer.h"
#include "OwnPathBlocking.h"
#include "support/KeyCodes.h"
#include "support/PacedManualClock.h"

#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/ConnectionManager.h"
#include "app/LostAnswers.h"
#include "app/PaidCalls.h"
#include "app/SessionWindows.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/screens/AwardsDlg.h"
#include "app/screens/CurrentDeckDlg.h"
#include "app/screens/GameUi3.h"
#include "app/screens/ImChatControl.h"
#include "app/screens/PlayerFinder.h"
#include "app/screens/TaskBar.h"
#include "app/screens/ReconnectDialog.h"
#include "app/screens/ServerMessage.h"
#include "brask/InputHandlerStack.h"
#include "ui/Control.h"
#include "ui/ScreenRect.h"
#include "ui/TextControl.h"
#include "ui/WindowCommandType.h"
#include "support/PlatformGuard.h"
#include "tessera/MyGameRecord.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
    // The button shown and on, as the player can press it.
    static bool offered(const char* path)
    {
        const auto control = ClientPlayer::find<Control>(path);
        return control && control->enabled && ClientPlayer::isShown(path);
    }
    // The banner's first line, as it shows; empty while it is hidden.
    static std::string prompt()
    {
        return ClientPlayer::isShown("gameUi/inputPrompt") ? ClientPlayer::text("gameUi/inputPrompt/prompt") : "";
    }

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
    // startLoggedIn, the server then answering for a game of two turns that is on turn 1, its deck page.
    void startLoggedInWithAGameOnItsDeckPage()
    {
        ASSERT_NO_FATAL_FAILURE(startLoggedIn());
        LocalGameStates states;
        states.turnLimit = 2;
        ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
        server.setReply("GetPlayerGameState", states.reply(1, OnlineGameServer::serverNow + 600));
    }
    // The game joined with the server answering turn 2 of the states: the turn is edited.
    void joinOnTurnTwo(const LocalGameStates& states)
    {
        server.setReply("GetPlayerGameState", states.reply(2, OnlineGameServer::serverNow + 600));
        ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
        ASSERT_TRUE(waitUntil([&] {
            return state() == ClientState::EditTurn && GameContext::instance()->turnNumber == 2;
        }, 1500)) << clientStateName(state()) << "\n" << trace();
    }
    // The surrender held by the server refused: the failure is said by name, and its box answered.
    void refuseTheHeldSurrender()
    {
        const int reqid = server->requestsOf("Surrender").back().reqid;
        server->post([reqid](GameSession& session) { session.fault(reqid, 9, "refused by the server"); });
        ASSERT_TRUE(waitUntil([&] { return !messages().empty(); }, 120)) << trace();
        EXPECT_EQ(messages(), std::vector<std::string>{"Surrendering Duel at dawn failed: refused by the server"});
        server.release("Surrender");
        ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::atMiddleOf("okMessageDialog/ok");
        ASSERT_TRUE(waitUntil([&] { return messages().empty(); }, 30));
    }
    // The game's row on the resume page clicked: the client joins it.
    void joinFromTheResumePage()
    {
        ASSERT_EQ(player.joinFromTheResumePage(), gameId) << ClientPlayer::under() << "\n" << trace();
        ASSERT_TRUE(waitUntil([&] { return served("SubscribeToGame") > 0 && state() != ClientState::Menu; })) << trace();
    }

    // The message box on screen answered by its OK, or by Enter: it goes, and the home page is
    // back and takes clicks (nothing dims it: a click lands on the button under the pointer).
    void answerTheBoxBackToAWorkingHomePage(bool byKey)
    {
        if (byKey)
            player.press(enterKey);
        else
            ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::atMiddleOf("okMessageDialog/ok");
        EXPECT_TRUE(waitUntil([&] { return messages().empty(); }, 30)) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil(homeShown, 60)) << trace();
        EXPECT_FALSE(ClientPlayer::isShown("gameEventText")) << ClientPlayer::text("gameEventText");
        EXPECT_EQ(state(), ClientState::Menu);
        ASSERT_TRUE(player.click("home/menu/trainingBtn")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([&] { return ClientPlayer::isShown("home/pages/training"); }, 60)) << trace();
        ASSERT_TRUE(player.click("home/menu/newsBtn")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([&] { return ClientPlayer::isShown("home/pages/news"); }, 60)) << trace();
    }

    bool clickWhenShown(const std::string& path)
    {
        return waitUntil([&] { return ClientPlayer::isShown(path); }, 30) && player.click(path);
    }
    bool openGameMenu()
    {
        player.press(escapeKey);
        return waitUntil([&] { return ClientPlayer::isShown("inGameMenu/resume"); }, 30);
    }

    // The ways a game's turn or the game itself ends while the client edits it.
    enum class Way {
        processingStarts,
        gameOver,
        gameSuspended,
        connectionLost,
        nextTurnLoaded,
        connectionLostTurnMoved
    };
    static const char* wayName(Way way)
    {
        static const char* const names[] = {"turn processing starts", "the game-over window", "the game suspended",
            "the connection lost and the game reloaded", "the next turn loaded with no processing said",
            "the connection lost while the server moved on a turn"};
        return names[static_cast<int>(way)];
    }
    // The turn (or game) of `states` edited on `turn` ended by `way`; false when the client did not
    // follow. The game's last turn of `states` is its game-over state.
    bool end(Way way, const LocalGameStates& states, int32_t turn)
    {
        const auto nextTurnEdited = [&] {
            return waitUntil([&] {
                return GameContext::instance()->turnNumber == turn + 1 && state() == ClientState::EditTurn;
            }, 3000);
        };
        switch (way) {
        case Way::processingStarts:
            server->pushValue("TurnProcessingStarted", wire::i(gameId));
            return waitUntil([&] { return state() == ClientState::Processing; }, 60);
        case Way::gameOver:
            server.setReply("GetPlayerGameState", states.reply(states.turns.rbegin()->first, OnlineGameServer::serverNow + 1200));
            server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
            return waitUntil([&] { return state() == ClientState::GameOver; }, 3000);
        case Way::gameSuspended:
            server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(true));
            return waitUntil([&] { return state() == ClientState::Menu; }, 60);
        case Way::nextTurnLoaded:
            server.setReply("GetPlayerGameState", states.reply(turn + 1, OnlineGameServer::serverNow + 1200));
            server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
            return nextTurnEdited();
        case Way::connectionLost:
        case Way::connectionLostTurnMoved: {
            if (way == Way::connectionLostTurnMoved)
                server.setReply("GetPlayerGameState", states.reply(turn + 1, OnlineGameServer::serverNow + 1200));
            const size_t loads = served("GetPlayerGameState");
            server->post([](GameSession& session) { session.drop(); });
            return waitUntil([&] { return ClientPlayer::isShown("reconnectDlg"); }) &&
                   waitUntil([&] { return !ClientPlayer::isShown("reconnectDlg"); }, 1500) &&
                   waitUntil([&] { return served("GetPlayerGameState") > loads; }, 300) &&
                   (way == Way::connectionLost || nextTurnEdited());
        }
        }
        return false;
    }

    // A window of a game or of its turn: opened on the turn's page, and the button where pressing
    // would act.
    struct GameWindow {
        const char* name;
        int32_t turn;
        std::function<bool()> open;
        const char* window;
        const char* button;
        std::vector<Way> ways;
    };
    // The game joined on the window's turn (the deck page's selector up on turn 1), the window
    // opened, then its turn or game ended by `way`: the window opened is gone at once, and Enter or
    // a click where its button was sends nothing; out of the game, nothing of it is over the home
    // page.
    void goesWithItsTurnOrGame(const GameWindow& w, Way way, const LocalGameStates& states)
    {
        SCOPED_TRACE(std::string(w.name) + " x " + wayName(way));
        server.setReply("GetPlayerGameState", states.reply(w.turn, OnlineGameServer::serverNow + 600));
        ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
        const ClientState editing = w.turn == 1 ? ClientState::EditDeck : ClientState::EditTurn;
        ASSERT_TRUE(waitUntil([&] { return state() == editing; }, 1500)) << clientStateName(state()) << "\n" << trace();
        if (w.turn == 1) {
            ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("deckSelector/cancel"); }, 300)) << trace();
        }
        ASSERT_TRUE(player.passes(3));
        ASSERT_TRUE(w.open()) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown(w.button); }, 60)) << ClientPlayer::under();
        const platform::Rect button = ClientPlayer::find(w.button)->absoluteRect;
        // This one: the same page may open afresh for the turn that comes.
        const std::weak_ptr<Window> opened = ClientPlayer::find(w.window);

        ASSERT_TRUE(end(way, states, w.turn)) << clientStateName(state()) << "\n" << trace();
        ASSERT_TRUE(player.passes(3));
        const std::shared_ptr<Window> left = opened.lock();
        EXPECT_FALSE(left && left->isShownInTree()) << "still open";
        const size_t surrenders = served("Surrender");
        const size_t submissions = served("SubmitOrders");
        const size_t unsubscriptions = served("UnsubscribeFromGame");
        const bool inGame = state() != ClientState::Menu;
        player.press(enterKey);
        if (inGame) {
            const platform::Rect& screen = ScreenRect::instance()->rect();
            player.clickAt(screen.left + (button.left + button.right) / 2, screen.top + (button.top + button.bottom) / 2);
        }
        ASSERT_TRUE(player.passes(10));
        EXPECT_EQ(served("Surrender"), surrenders);
        EXPECT_EQ(served("SubmitOrders"), submissions);
        if (inGame) {
            EXPECT_EQ(served("UnsubscribeFromGame"), unsubscriptions);
        }
        ASSERT_TRUE(backHome()) << ClientPlayer::under() << "\n" << trace();
        EXPECT_FALSE(ClientPlayer::isShown(w.window)) << "open over the home page";
    }
    // A game of three turns to edit, the fourth its game-over state.
    static bool makeThreeTurns(LocalGameStates& states)
    {
        states.turnLimit = 3;
        return states.make(OnlineGameServer::ann, OnlineGameServer::bob, 4);
    }

    // Out of the game by its own ways, whatever is on screen: a box said, a chat box opened by
    // Enter, the game menu and its Exit game for now.
    bool backHome()
    {
        for (int i = 0; i < 6 && !homeShown(); ++i) {
            if (ClientPlayer::isShown("reconnectDlg")) {
                // A reconnection under way is waited for: it holds the keys and the clicks.
                waitUntil([&] { return !ClientPlayer::isShown("reconnectDlg"); }, 1500);
            } else if (ClientPlayer::isShown("okMessageDialog/ok")) {
                player.click("okMessageDialog/ok");
            } else if (state() == ClientState::Menu) {
                waitUntil(homeShown, 60);
            } else if (openGameMenu() && clickWhenShown("inGameMenu/exit")) {
                clickWhenShown("exitGameDlg/temporarily");
                waitUntil(homeShown, 60);
            }
        }
        return homeShown();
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
        ASSERT_NO_FATAL_FAILURE(answerTheBoxBackToAWorkingHomePage(c.byKey));
    }
}

// A game whose state cannot be read is said, not left on its loading screen, and OK (or Enter)
// leads back to a home page that works; the trace keeps what went wrong.
TEST_F(OnlinePlayThroughTest, AStateThatCannotBeReadIsSaidAndOkOrEnterReturnsToTheHomePage)
{
    using namespace wire;
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    struct Case {
        const char* what;
        std::string reply;
        const char* traced;
        bool byKey;
    };
    const Case cases[] = {
        {"a reply of the wrong shape", st({{"turnNumber", s("two")}}), "error getting game state[0]: unreadable reply",
            false},
        {"a state that is no document", st({{"turnNumber", i(2)}, {"previousState", bytes("")}, {"playback", bytes("")},
                                             {"gameState", bytes("bm90IGEgZG9jdW1lbnQ=")}, {"endOfTurnTime", i(0)},
                                             {"inOverclock", b(false)}, {"overclocks", arr({})}}),
            "error loading turn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply("GetPlayerGameState", c.reply);
        const size_t unsubscribed = served("UnsubscribeFromGame");
        ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
        ASSERT_TRUE(waitUntil([&] { return !messages().empty(); })) << clientStateName(state()) << "\n" << trace();
        EXPECT_EQ(messages(), std::vector<std::string>{GameApp::gameNotLoadedText});
        EXPECT_NE(trace().find(c.traced), std::string::npos) << trace();
        ASSERT_NO_FATAL_FAILURE(answerTheBoxBackToAWorkingHomePage(c.byKey));
        EXPECT_TRUE(waitUntil([&] { return served("UnsubscribeFromGame") == unsubscribed + 1; }, 60));
    }
}

TEST_F(OnlinePlayThroughTest, AWholeTurnIsPlayedOnline)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    // The states the server sends, made by the local game runner with the client's own unit table.
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    ASSERT_NO_FATAL_FAILURE(joinOnTurnTwo(states));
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
    // "Later", or Escape's game menu and its "Exit game", which asks the same. Neither surrenders
    // the game.
    struct Way {
        const char* how;
        bool byEscape;
        std::vector<const char*> leave;
    };
    bool joined = true;
    for (const Way& w : {Way{"Exit", false, {"exitGameDlg/temporarily"}},
             Way{"Escape", true, {"inGameMenu/exit", "exitGameDlg/temporarily"}}}) {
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
        for (const char* button : w.leave) {
            ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown(button); }, 30)) << button << "\n" << trace();
            ASSERT_TRUE(player.click(button)) << ClientPlayer::atMiddleOf(button);
        }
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
    // Written, then the connection dropped: its answer did not come.
    EXPECT_EQ(messages(), std::vector<std::string>{"no response from server"});
    ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return messages().empty(); }, 30));
    EXPECT_TRUE(loginShown());
    ASSERT_NO_FATAL_FAILURE(logIn("given-Secret"));
    ASSERT_TRUE(waitUntil(homeShown)) << trace();
    EXPECT_FALSE(ClientPlayer::isShown("reconnectDlg"));
}

// A server whose certificate is refused: the box says why in the player's words, after the words
// every connection that failed gets, and nothing was sent to that server.
TEST_F(OnlinePlayThroughTest, ACertificateRefusedIsSaidWithItsCause)
{
    const ServerCertificates& certificates = ServerCertificates::shared();
    const Credential expired
        = makeServerCredential(certificates.authority, "DNS:localhost,IP:127.0.0.1", -10 * oneDay, -oneDay);
    struct Case {
        const char* what;
        const Credential* credential;
        std::string told;
    };
    const Case cases[] = {
        {"signed by an unknown authority", &certificates.unknownIssuer,
            "unable to connect to server: the server's certificate is not trusted"},
        {"for another name", &certificates.wrongName,
            "unable to connect to server: the server's certificate is for another host"},
        {"expired", &expired, "unable to connect to server: the server's certificate has expired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGameServer::Options options;
        options.credential = c.credential;
        TestGameServer refused(std::move(options));
        ASSERT_TRUE(platform::Platform::instance().settingsStore().set(
            "serverPort", platform::SettingsValue::ofNumber(static_cast<uint32_t>(refused.port()))));
        ASSERT_NO_FATAL_FAILURE(startAtTheLoginPage());
        ASSERT_NO_FATAL_FAILURE(logIn("given-Secret"));
        ASSERT_TRUE(waitUntil([&] { return !messages().empty(); })) << trace();
        EXPECT_EQ(messages(), std::vector<std::string>{c.told});
        EXPECT_TRUE(refused.requestsOf("Login").empty());
        ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([&] { return messages().empty(); }, 30));
    }
}

// A reconnection refused for the server's certificate says why on the reconnect dialog, in the
// login box's words; the next attempt, to a server it trusts, logs in again and the dialog goes.
TEST_F(OnlinePlayThroughTest, AReconnectionRefusedForItsCertificateSaysWhyOnTheDialog)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    server->presentFromNextConnection(&ServerCertificates::shared().wrongName);
    server->post([](GameSession& session) { session.drop(); });
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("reconnectDlg"); })) << trace();
    const std::string told = "unable to connect to server: the server's certificate is for another host";
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::text("reconnectDlg/status") == told; }, 1500))
        << ClientPlayer::text("reconnectDlg/status") << "\n" << trace();
    server->presentFromNextConnection(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("reconnectDlg"); }, 3000)) << trace();
    EXPECT_EQ(served("Login"), 2u);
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

// A game clicked on the resume page while the renewed login is out, the login then taken, left
// unanswered past its time-out, or refused. Nothing is written on the renewed connection before the
// login's answer. Taken, the game is joined once after it (the join asked and the reconnection's
// re-join are one call). Unanswered, nothing more is written on that connection, the reconnect
// dialog says so, and the next attempt brings the player into the game he clicked. Refused, nothing
// more is written on that connection, and the login page says the server's reason.
TEST_F(OnlinePlayThroughTest, AGameClickedWhileTheRenewedLoginIsOutIsJoinedOnceAfterIt)
{
    enum class Answer { taken, unanswered, refused };
    struct Case {
        const char* what;
        Answer answer;
    };
    const Case cases[] = {
        {"the login taken", Answer::taken},
        {"the login left unanswered", Answer::unanswered},
        {"the login refused", Answer::refused},
    };
    const auto methodsOn = [&](int connection) {
        std::vector<std::string> methods;
        for (const GameRequest& request : server->requests())
            if (request.connection == connection)
                methods.push_back(request.method);
        return methods;
    };
    const auto countOf = [](const std::vector<std::string>& methods, const char* method) {
        return std::count(methods.begin(), methods.end(), method);
    };
    // The joined game's calls, each written once and after the login, on the connection.
    const auto joinedOnceOn = [&](int connection) {
        const std::vector<std::string> methods = methodsOn(connection);
        ASSERT_FALSE(methods.empty());
        EXPECT_EQ(methods.front(), "Login");
        for (const char* method : {"Login", "SubscribeToGame", "GetGameDetails", "GetPlayerGameState", "GetSystemTime"})
            EXPECT_EQ(countOf(methods, method), 1) << method;
    };
    LocalGameStates states;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startLoggedIn());
        if (states.turns.empty()) {
            ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
        }
        server.setReply("GetPlayerGameState", states.reply(2, OnlineGameServer::serverNow + 600));
        const size_t logins = served("Login");
        server.hold("Login");
        server->post([](GameSession& session) { session.drop(); });
        ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("reconnectDlg"); })) << trace();
        ASSERT_TRUE(waitUntil([&] { return served("Login") == logins + 1; }, 1500)) << trace();
        const int renewed = server->requestsOf("Login").back().connection;
        ASSERT_EQ(player.joinFromTheResumePage(), gameId) << ClientPlayer::under() << "\n" << trace();
        ASSERT_TRUE(player.passes(10));
        EXPECT_EQ(methodsOn(renewed), std::vector<std::string>{"Login"}) << "written before the login's answer";

        switch (c.answer) {
        case Answer::taken:
            server.release("Login");
            ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditTurn; }, 1500))
                << clientStateName(state()) << "\n" << trace();
            ASSERT_TRUE(player.passes(10));
            ASSERT_NO_FATAL_FAILURE(joinedOnceOn(renewed));
            break;
        case Answer::unanswered: {
            // The login's time-out passes on the clock, a second a frame.
            for (int i = 0; i < 15 && ClientPlayer::text("reconnectDlg/status") != ConnectionManager::loginUnansweredText; ++i)
                ASSERT_TRUE(player.pass(1000000));
            EXPECT_EQ(ClientPlayer::text("reconnectDlg/status"), ConnectionManager::loginUnansweredText);
            server.forget("Login");
            ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditTurn; }, 1500))
                << clientStateName(state()) << "\n" << trace();
            ASSERT_TRUE(player.passes(10));
            EXPECT_EQ(methodsOn(renewed), std::vector<std::string>{"Login"}) << "written after the login was given up";
            const int next = server->requestsOf("Login").back().connection;
            ASSERT_NE(next, renewed);
            ASSERT_NO_FATAL_FAILURE(joinedOnceOn(next));
            break;
        }
        case Answer::refused:
            server.refuse("Login", 101, "username or password is incorrect");
            ASSERT_TRUE(waitUntil([] { return loginShown() && !messages().empty(); }, 300)) << trace();
            EXPECT_EQ(messages(), std::vector<std::string>{std::string(ConnectionManager::gaveUpText) +
                                                           ": username or password is incorrect"});
            ASSERT_TRUE(player.passes(30));
            EXPECT_EQ(methodsOn(renewed), std::vector<std::string>{"Login"}) << "written after the refusal";
            ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::under();
            EXPECT_TRUE(waitUntil([] { return messages().empty(); }, 30));
            break;
        }
        EXPECT_FALSE(ClientPlayer::isShown("reconnectDlg"));
        EXPECT_EQ(server->malformed(), 0);
    }
}

// The game menu (Escape) from each state of an online game: the deck page of turn 1, turn editing,
// the playback of the turn that ends the game, and the game-over window. Resume goes back, Surrender
// asks first and is not offered once the game is over, and Exit game does what the order menu's
// Exit does; every way out lands on a home page that takes its clicks.
// On the deck page the player's cards arrive while the menu is open: the deck selector they bring
// goes under the menu, which stays usable.
TEST_F(OnlinePlayThroughTest, TheGameMenuFromEveryStateLandsOnAPageThePlayerCanUse)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    states.turnLimit = 2;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    const auto surrenderEnabled = [] {
        const auto button = ClientPlayer::find<Control>("inGameMenu/surrender");
        return button && button->enabled;
    };
    const auto expectAUsableHomePage = [&] {
        ASSERT_TRUE(waitUntil(homeShown, 60)) << "an empty screen: " << ClientPlayer::under() << "\n" << trace();
        EXPECT_EQ(state(), ClientState::Menu);
        ASSERT_TRUE(player.click("home/menu/trainingBtn")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([&] { return ClientPlayer::isShown("home/pages/training"); }, 60));
        EXPECT_EQ(served("Surrender"), 0u);
    };

    // The deck page of turn 1, the menu opened before the player's cards arrive.
    server.setReply("GetPlayerGameState", states.reply(1, OnlineGameServer::serverNow + 600));
    server.hold("GetPlayerInventory");
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditDeck && ClientPlayer::isShown("currentDeckDlg/back"); },
        1500)) << clientStateName(state()) << "\n" << trace();
    ASSERT_TRUE(openGameMenu());
    EXPECT_TRUE(surrenderEnabled());
    ASSERT_TRUE(waitUntil([&] { return served("GetPlayerInventory") == 1; }, 300)) << trace();
    server.release("GetPlayerInventory");
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("deckSelector"); }, 300)) << trace();
    ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::atMiddleOf("inGameMenu/resume");
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("inGameMenu"); }, 30));
    EXPECT_TRUE(ClientPlayer::isShown("deckSelector"));
    ASSERT_TRUE(openGameMenu());
    ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/cancel"); }, 30));
    EXPECT_EQ(messages(), std::vector<std::string>{"Are you sure you want to surrender?"});
    ASSERT_TRUE(player.click("okCancelMessageDialog/cancel")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return messages().empty(); }, 30));
    const size_t unsubscribed = served("UnsubscribeFromGame");
    ASSERT_TRUE(openGameMenu());
    ASSERT_TRUE(player.click("inGameMenu/exit")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("exitGameDlg/temporarily"); }, 30)) << trace();
    ASSERT_TRUE(player.click("exitGameDlg/temporarily")) << ClientPlayer::under();
    ASSERT_NO_FATAL_FAILURE(expectAUsableHomePage());
    EXPECT_TRUE(waitUntil([&] { return served("UnsubscribeFromGame") == unsubscribed + 1; }, 60));

    // Turn 2 edited and submitted; the menu opened while the turn is processed stays over the
    // playback, which ends the game.
    server.setReply("GetPlayerGameState", states.reply(2, OnlineGameServer::serverNow + 600));
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditTurn && GameContext::instance()->turnNumber == 2; },
        1500)) << clientStateName(state()) << "\n" << trace();
    ASSERT_TRUE(openGameMenu());
    EXPECT_TRUE(surrenderEnabled());
    ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("inGameMenu"); }, 30));
    ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return served("SubmitOrders") == 1; }, 60)) << trace();
    server.setReply("GetPlayerGameState", states.reply(3, OnlineGameServer::serverNow + 1200));
    server->pushValue("TurnProcessingStarted", wire::i(gameId));
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::Processing; }, 60)) << trace();
    ASSERT_TRUE(openGameMenu());
    server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::Playback; }, 300)) << trace();
    ASSERT_TRUE(ClientPlayer::isShown("inGameMenu/resume"));
    EXPECT_FALSE(surrenderEnabled()) << "the playback of the turn that ended the game: nothing left to surrender";
    ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::GameOver; }, 3000)) << clientStateName(state());
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("gameUi/gameOver"); }, 60)) << trace();

    // Nothing is left to surrender after the game; Exit game leaves without asking.
    ASSERT_TRUE(openGameMenu());
    EXPECT_FALSE(surrenderEnabled());
    player.click("inGameMenu/surrender");
    ASSERT_TRUE(player.passes(3));
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(player.click("inGameMenu/exit")) << ClientPlayer::under();
    ASSERT_NO_FATAL_FAILURE(expectAUsableHomePage());
    EXPECT_FALSE(ClientPlayer::isShown("exitGameDlg"));
}

// On the deck page of a game whose server is slow to send the player's cards, each question the
// page can ask is opened before they arrive: the deck selector they bring goes behind it, and the
// question still answers the pointer where the player sees it. Nothing is surrendered.
TEST_F(OnlinePlayThroughTest, EachQuestionOnTheDeckPageAnswersAfterTheCardsArrive)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedInWithAGameOnItsDeckPage());
    struct Case {
        const char* question;
        std::function<bool()> ask;
        const char* answer;
    };
    const Case cases[] = {
        {"the game menu", [&] { return openGameMenu(); }, "inGameMenu/resume"},
        {"the game menu's Surrender", [&] { return openGameMenu() && clickWhenShown("inGameMenu/surrender"); },
            "okCancelMessageDialog/cancel"},
        {"the game menu's Exit game", [&] { return openGameMenu() && clickWhenShown("inGameMenu/exit"); },
            "exitGameDlg/cancel"},
        {"the page's own Surrender", [&] { return clickWhenShown("currentDeckDlg/surrender"); },
            "okCancelMessageDialog/cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        const size_t asked = served("GetPlayerInventory");
        server.hold("GetPlayerInventory");
        ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
        ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditDeck && ClientPlayer::isShown("currentDeckDlg/back"); },
            1500)) << clientStateName(state()) << "\n" << trace();
        ASSERT_TRUE(c.ask()) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown(c.answer); }, 30)) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([&] { return served("GetPlayerInventory") == asked + 1; }, 300)) << trace();
        server.release("GetPlayerInventory");
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("deckSelector"); }, 300)) << trace();
        ASSERT_TRUE(player.passes(5));
        ASSERT_TRUE(player.click(c.answer)) << ClientPlayer::atMiddleOf(c.answer);
        EXPECT_TRUE(waitUntil([&] { return !ClientPlayer::isShown(c.answer); }, 60)) << "not answered";
        EXPECT_EQ(served("Surrender"), 0u);

        // Left for the next case as a player leaves: the game menu's Exit game, for now.
        ASSERT_TRUE(openGameMenu()) << ClientPlayer::under();
        ASSERT_TRUE(clickWhenShown("inGameMenu/exit")) << ClientPlayer::under();
        ASSERT_TRUE(clickWhenShown("exitGameDlg/temporarily")) << ClientPlayer::atMiddleOf("exitGameDlg/temporarily");
        ASSERT_TRUE(waitUntil(homeShown, 60)) << ClientPlayer::under() << "\n" << trace();
    }
}

// A surrender chosen from the game menu on the deck page, with the deck selector still open over
// it or closed: the selector goes, the page and the banner say the game is surrendered and what
// is left to do, and nothing on the page chooses or sends a deck or a second surrender.
class SurrenderOnTheDeckPageTest : public OnlinePlayThroughTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SurrenderOnTheDeckPageTest, IsShownAndNothingOnThePageSendsAgain)
{
    const bool selectorOpen = GetParam();
    ASSERT_NO_FATAL_FAILURE(startLoggedInWithAGameOnItsDeckPage());
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditDeck && ClientPlayer::isShown("deckSelector"); },
        1500)) << clientStateName(state()) << "\n" << trace();
    if (!selectorOpen) {
        ASSERT_TRUE(player.click("deckSelector/cancel")) << ClientPlayer::atMiddleOf("deckSelector/cancel");
        ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("deckSelector"); }, 60));
    }
    player.press(escapeKey);
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("inGameMenu/surrender"); }, 30));
    ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 30));
    ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::atMiddleOf("okCancelMessageDialog/ok");
    ASSERT_TRUE(waitUntil([&] { return served("Surrender") == 1; }, 60)) << trace();

    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("deckSelector"); }, 60)) << "the selector stays";
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::text("currentDeckDlg/title") == "You surrendered this game"; }, 60))
        << ClientPlayer::text("currentDeckDlg/title");
    EXPECT_NE(ClientPlayer::text("currentDeckDlg/deckName").find("Back returns to the menus"), std::string::npos);
    EXPECT_EQ(ClientPlayer::text("gameUi/inputPrompt/prompt"), "You surrendered this game");
    for (const char* button : {"currentDeckDlg/submit", "currentDeckDlg/surrender", "currentDeckDlg/modify"}) {
        const auto control = ClientPlayer::find<Control>(button);
        ASSERT_TRUE(control) << button;
        EXPECT_FALSE(control->enabled) << button << " still on";
        player.click(button);
        ASSERT_TRUE(player.passes(5));
        EXPECT_TRUE(messages().empty()) << button << " asked again";
    }
    player.click("currentDeckDlg/chooseDeck");
    ASSERT_TRUE(player.passes(5));
    EXPECT_FALSE(ClientPlayer::isShown("deckSelector")) << "a deck chosen in a surrendered game";
    ASSERT_TRUE(player.passes(20));
    EXPECT_EQ(served("Surrender"), 1u);
    EXPECT_EQ(served("SubmitOrders"), 0u);

    ASSERT_TRUE(player.click("currentDeckDlg/back")) << ClientPlayer::atMiddleOf("currentDeckDlg/back");
    ASSERT_TRUE(waitUntil(homeShown, 60)) << ClientPlayer::under() << "\n" << trace();
    EXPECT_EQ(served("SubmitOrders"), 0u);
}
INSTANTIATE_TEST_SUITE_P(SelectorOpenOrClosed, SurrenderOnTheDeckPageTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SelectorOpen" : "SelectorClosed"; });

// The deck page left on screen past its turn (the turn's processing began unseen, and its end
// brought turn 2, then the game's end) sends nothing: its Submit and Surrender are the actions of
// submitting the deck and surrendering, which ask their own rules whoever clicks them. Neither is
// offered, and neither click, nor OK where a question would have been, sends a deck as turn 2's
// orders or a surrender of the finished game.
TEST_F(OnlinePlayThroughTest, ADeckPageLeftPastItsTurnSendsNoDeckAndSurrendersNoFinishedGame)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    states.turnLimit = 2;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    server.setReply("GetPlayerGameState", states.reply(1, OnlineGameServer::serverNow + 600));
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditDeck; }, 1500)) << trace();
    ASSERT_TRUE(clickWhenShown("deckSelector/cancel")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("deckSelector"); }, 60));
    const auto offered = [](const std::string& path) {
        const auto control = ClientPlayer::find<Control>(path);
        return control && control->enabled;
    };
    ASSERT_TRUE(offered("currentDeckDlg/submit") && offered("currentDeckDlg/surrender"));
    const auto page = ClientPlayer::find<CurrentDeckDlg>("currentDeckDlg");
    ASSERT_TRUE(page);

    // On turn 2 the game may still be surrendered (from any page of it), but no deck is taken; once
    // the game is over neither is.
    struct Step {
        const char* when;
        int turn;
        ClientState state;
        std::vector<const char*> refused;
    };
    const Step steps[] = {
        {"turn 2 edited", 2, ClientState::EditTurn, {"submit"}},
        {"the game over", 3, ClientState::GameOver, {"submit", "surrender"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        server.setReply("GetPlayerGameState", states.reply(step.turn, OnlineGameServer::serverNow + 1200));
        server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
        ASSERT_TRUE(waitUntil([&] { return state() == step.state && GameContext::instance()->turnNumber == step.turn; },
            3000)) << clientStateName(state()) << "\n" << trace();
        ASSERT_TRUE(player.passes(5));
        for (const char* button : step.refused) {
            const std::string path = std::string("currentDeckDlg/") + button;
            EXPECT_FALSE(offered(path)) << path << " offered on turn " << step.turn;
            const size_t submissions = served("SubmitOrders");
            const size_t surrenders = served("Surrender");
            // Clicked by the pointer where the page shows, and as the page hears a click whatever
            // lies over it; OK answered if anything asks.
            if (ClientPlayer::isShown(path))
                player.click(path);
            page->onCommand(WindowCommandType::click, button);
            ASSERT_TRUE(player.passes(5));
            if (ClientPlayer::isShown("okCancelMessageDialog/ok"))
                player.click("okCancelMessageDialog/ok");
            ASSERT_TRUE(player.passes(10));
            EXPECT_TRUE(messages().empty()) << path << " asked on turn " << step.turn;
            EXPECT_EQ(served("SubmitOrders"), submissions) << path << ": a deck sent as turn " << step.turn << "'s orders";
            EXPECT_EQ(served("Surrender"), surrenders) << path << ": a surrender sent on turn " << step.turn;
        }
    }
}

// A surrender that went is not taken back on screen: the order menu's Surrender answered OK sends
// the call once and marks the game; a unit being placed goes back, the banner says the game is
// surrendered, Buy and Surrender go off and stay off through Undo all, and the next Submit sends
// the surrender order alone, not the turn's orders.
TEST_F(OnlinePlayThroughTest, ASurrenderThatWentOutlastsUndoAllAndTheTurnBuysNothingMore)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    ASSERT_NO_FATAL_FAILURE(joinOnTurnTwo(states));
    const auto enabled = [](const std::string& path) {
        const auto control = ClientPlayer::find<Control>(path);
        return control && control->enabled;
    };
    const auto placing = [] {
        const auto& handlers = InputHandlerStack::instance()->handlers();
        return !handlers.empty() && std::dynamic_pointer_cast<PlaceUnitHandler>(handlers.back()) != nullptr;
    };
    const auto gold = [] { return GameFlowState::localPlayer()->gold; };

    // A unit bought from the headquarters' menu, still to be placed.
    const int32_t goldAtStart = gold();
    ASSERT_TRUE(player.click("gameUi/orderMenu/buy")) << ClientPlayer::under();
    const auto purchase = GameFlowState::instance()->rootScreen->purchaseMenu;
    ASSERT_TRUE(waitUntil([&] { return purchase->isShownInTree() && !purchase->menu->getItems().empty(); }, 30));
    ASSERT_TRUE(player.click(purchase->menu->getItems().front())) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil(placing, 10));
    ASSERT_LT(gold(), goldAtStart);

    ASSERT_TRUE(player.click("gameUi/orderMenu/surrender")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 30));
    ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::atMiddleOf("okCancelMessageDialog/ok");
    ASSERT_TRUE(waitUntil([&] { return served("Surrender") == 1 && run.client->app->myGames->games.empty(); }, 60))
        << "sent and answered\n" << trace();
    EXPECT_FALSE(placing()) << "still placing in a surrendered game";
    EXPECT_EQ(gold(), goldAtStart) << "the unit not placed is given back";
    EXPECT_FALSE(purchase->isShownInTree());
    EXPECT_EQ(ClientPlayer::text("gameUi/inputPrompt/prompt"), "You surrendered this game");
    EXPECT_TRUE(ClientPlayer::isShown("gameUi/inputPrompt"));

    // Undo all takes back the turn's edits, never the surrender.
    ASSERT_TRUE(player.click("gameUi/orderMenu/undo")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("undoDialog/undoAll"); }, 30));
    ASSERT_TRUE(player.click("undoDialog/undoAll")) << ClientPlayer::atMiddleOf("undoDialog/undoAll");
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("undoDialog"); }, 30));
    EXPECT_FALSE(enabled("gameUi/orderMenu/surrender")) << "Undo all lit Surrender again";
    EXPECT_FALSE(enabled("gameUi/orderMenu/buy"));
    EXPECT_EQ(ClientPlayer::text("gameUi/inputPrompt/prompt"), "You surrendered this game");
    player.click("gameUi/orderMenu/surrender");
    player.click("gameUi/orderMenu/buy");
    ASSERT_TRUE(player.passes(5));
    EXPECT_TRUE(messages().empty()) << "asked to surrender again";
    EXPECT_FALSE(purchase->isShownInTree()) << "offered purchases";
    player.press(escapeKey);
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("inGameMenu/resume"); }, 30));
    EXPECT_FALSE(enabled("inGameMenu/surrender"));
    ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("inGameMenu"); }, 30));

    // The headquarters clicked on the map offers nothing to buy either.
    std::shared_ptr<Unit> headquarters;
    ASSERT_TRUE(GameFlowState::editState()->findUnit(GameFlowState::localPlayer()->hqId, headquarters));
    ASSERT_TRUE(clickHex(player, headquarters->position)) << "the headquarters in sight";
    ASSERT_TRUE(player.passes(3));
    EXPECT_FALSE(purchase->isShownInTree());

    ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return served("SubmitOrders") == 1; }, 60)) << trace();
    std::string orders;
    const GameRequest submitted = server->requestsOf("SubmitOrders").at(0);
    const XmlNode* text = submitted.member(0, "orders");
    ASSERT_TRUE(text && text->getString(orders));
    EXPECT_NE(orders.find("SurrenderOrder"), std::string::npos) << orders;
    EXPECT_EQ(orders.find("UnitOrder"), std::string::npos) << orders;
    ASSERT_TRUE(player.passes(10));
    EXPECT_EQ(served("Surrender"), 1u);
}

// Every question asked about a game or its turn (the surrender question, Leave the game?, the game
// menu, the blocked-unit question, the deck page's questions), while each way its turn or game can
// end comes about: the server starts processing the turn, the game reaches its game-over window,
// the server suspends the game (the client leaves it), the connection is lost and the game
// reloaded, or a later turn is loaded (with no word of its processing, or after a lost connection).
// The question is gone at once, and Enter or a click where its answer was sends nothing. The game
// menu is the game's, not the turn's: it stays over the turn's end and goes with the game.
// Each question in a session of its own, so that what one question's ways did to the connection
// (several dropped) does not reach the next.
class EveryQuestionOfAGameTest : public OnlinePlayThroughTest, public testing::WithParamInterface<int> {};

TEST_P(EveryQuestionOfAGameTest, GoesWithItsTurnOrGameAndItsAnswerSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(makeThreeTurns(states)) << trace();
    const std::vector<Way> everyWay = {Way::processingStarts, Way::gameOver, Way::gameSuspended, Way::connectionLost,
        Way::nextTurnLoaded, Way::connectionLostTurnMoved};
    const std::vector<Way> gameEnds = {Way::gameOver, Way::gameSuspended, Way::connectionLost};
    // The deck page of turn 1 goes with its turn; it is not there when a game ends.
    const std::vector<Way> deckTurnEnds = {Way::processingStarts, Way::gameSuspended, Way::connectionLost,
        Way::nextTurnLoaded, Way::connectionLostTurnMoved};
    // On the deck page, once its selector is put aside.
    const auto onTheDeckPage = [&](const char* button) {
        return [this, button] {
            return clickWhenShown("deckSelector/cancel") &&
                   waitUntil([&] { return !ClientPlayer::isShown("deckSelector"); }, 60) && clickWhenShown(button);
        };
    };
    const GameWindow questions[] = {
        {"the order menu's Surrender", 2, [&] { return player.click("gameUi/orderMenu/surrender"); },
            "okCancelMessageDialog", "okCancelMessageDialog/ok", everyWay},
        {"the game menu's Exit game: Leave the game?", 2,
            [&] { return openGameMenu() && clickWhenShown("inGameMenu/exit"); }, "exitGameDlg",
            "exitGameDlg/permanently", everyWay},
        {"the game menu", 2, [&] { return openGameMenu(); }, "inGameMenu", "inGameMenu/surrender", gameEnds},
        {"the blocked-unit question", 2,
            [&] {
                OwnPathBlocking made;
                const std::string failed = blockOwnPath(player, made);
                EXPECT_EQ(failed, "") << ClientPlayer::under();
                return failed.empty() && player.click("gameUi/orderMenu/submit");
            },
            "okCancelMessageDialog", "okCancelMessageDialog/ok", everyWay},
        {"the deck page's Surrender", 1, onTheDeckPage("currentDeckDlg/surrender"), "okCancelMessageDialog",
            "okCancelMessageDialog/ok", deckTurnEnds},
        {"the deck page's empty deck", 1, onTheDeckPage("currentDeckDlg/submit"), "okCancelMessageDialog",
            "okCancelMessageDialog/ok", deckTurnEnds},
    };

    ASSERT_LT(static_cast<size_t>(GetParam()), std::size(questions));
    const GameWindow& q = questions[GetParam()];
    for (const Way way : q.ways) {
        ASSERT_NO_FATAL_FAILURE(goesWithItsTurnOrGame(q, way, states));
    }
    EXPECT_EQ(served("Surrender"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Questions, EveryQuestionOfAGameTest, testing::Range(0, 6));

// Every window a game opens, whether it asks anything or not (the deck page, its selector, the undo
// dialog, the unit's panels, a player's statistics), while each way its turn or game can end comes
// about. None of them needs to ask to be closed: each is opened as its turn's or its game's. The
// turn's windows go with the turn, a later turn's load included; the others with the game; gone,
// a click or Enter where their button was sends nothing.
TEST_F(OnlinePlayThroughTest, EveryWindowAGameOpensGoesWithItsTurnOrGameAndItsButtonsSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(makeThreeTurns(states)) << trace();
    const std::vector<Way> everyWay = {Way::processingStarts, Way::gameOver, Way::gameSuspended, Way::connectionLost,
        Way::nextTurnLoaded, Way::connectionLostTurnMoved};
    const std::vector<Way> gameEnds = {Way::gameOver, Way::gameSuspended, Way::connectionLost};
    const std::vector<Way> deckTurnEnds = {Way::processingStarts, Way::gameSuspended, Way::connectionLost,
        Way::nextTurnLoaded, Way::connectionLostTurnMoved};
    const GameWindow windows[] = {
        {"the undo dialog", 2, [&] { return player.click("gameUi/orderMenu/undo"); }, "undoDialog",
            "undoDialog/undoAll", everyWay},
        {"the deck selector", 1, [] { return true; }, "deckSelector", "deckSelector/cancel", deckTurnEnds},
        // The same turn coming back after a lost connection opens its page afresh: that page is
        // another, and stays.
        {"the deck page", 1,
            [&] {
                return clickWhenShown("deckSelector/cancel") &&
                       waitUntil([&] { return !ClientPlayer::isShown("deckSelector"); }, 60);
            },
            "currentDeckDlg", "currentDeckDlg/submit",
            {Way::processingStarts, Way::gameSuspended, Way::nextTurnLoaded, Way::connectionLostTurnMoved}},
        // The selection is the turn's edit, which a lost connection does not take (the same turn
        // is not loaded again).
        {"the unit's panels", 2, [&] { return player.click("gameUi/orderMenu/buy"); }, "gameUi/unitOrders",
            "gameUi/unitOrders/clear",
            {Way::processingStarts, Way::gameOver, Way::gameSuspended, Way::nextTurnLoaded,
                Way::connectionLostTurnMoved}},
        {"a player's statistics from the game's list", 2,
            [&] {
                const auto& players = GameFlowState::instance()->rootScreen->players;
                if (!players || players->entries.empty())
                    return false;
                const platform::Rect& r = players->entries.back().second->absoluteRect;
                const platform::Rect& screen = ScreenRect::instance()->rect();
                player.clickAt(screen.left + (r.left + r.right) / 2, screen.top + (r.top + r.bottom) / 2);
                return true;
            },
            "awardsDlg", "awardsDlg/close", gameEnds},
    };

    for (const GameWindow& w : windows) {
        for (const Way way : w.ways) {
            ASSERT_NO_FATAL_FAILURE(goesWithItsTurnOrGame(w, way, states));
        }
    }
    EXPECT_EQ(served("Surrender"), 0u);
}

// The session's windows that open while a game is on screen, each by its own way in (a prize the
// server pushes, a paid call of another page that failed), over each way the game's turn or the
// game itself can end: the window stays for the player to read, the same one, and closes by its
// own button.
TEST_F(OnlinePlayThroughTest, ASessionsWindowOpenedDuringAGameOutlivesItsTurnAndTheGame)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(makeThreeTurns(states)) << trace();
    struct SessionWindow {
        const char* name;
        std::function<void()> open;
        const char* window;
        const char* button;
    };
    const SessionWindow windows[] = {
        {"a prize pushed",
            [&] {
                server->pushValue("PrizesAwarded", wire::st({{"awardedFor", wire::s("Spring Cup")},
                                                       {"prize", wire::st({{"packs", wire::i(2)}})}}));
            },
            "prizesDlg", "prizesDlg/close"},
        {"a failed paid call said", [] { paidcalls::sayNotTaken("Entering Spring Cup", 9, "refused by the server"); },
            "okMessageDialog", "okMessageDialog/ok"},
    };
    const Way ways[] = {Way::processingStarts, Way::gameOver, Way::gameSuspended, Way::connectionLost,
        Way::nextTurnLoaded, Way::connectionLostTurnMoved};

    for (const SessionWindow& w : windows) {
        for (const Way way : ways) {
            SCOPED_TRACE(std::string(w.name) + " x " + wayName(way));
            server.setReply("GetPlayerGameState", states.reply(2, OnlineGameServer::serverNow + 600));
            ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
            ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditTurn; }, 1500)) << trace();
            w.open();
            ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown(w.button); }, 60)) << trace();
            const std::weak_ptr<Window> opened = ClientPlayer::find(w.window);

            ASSERT_TRUE(end(way, states, 2)) << clientStateName(state()) << "\n" << trace();
            ASSERT_TRUE(player.passes(3));
            const std::shared_ptr<Window> shown = opened.lock();
            EXPECT_TRUE(shown && shown->isShownInTree()) << "gone with the game";
            // Read and closed, with what the way said over it (a suspended game's box).
            for (int i = 0; i < 4 && shown && shown->isShownInTree(); ++i) {
                player.press(enterKey);
                ASSERT_TRUE(player.passes(3));
                if (shown->isShownInTree() && ClientPlayer::isShown(w.button))
                    player.click(w.button);
                waitUntil([&] { return !shown->isShownInTree(); }, 30);
            }
            EXPECT_FALSE(shown && shown->isShownInTree()) << ClientPlayer::under();
            for (int i = 0; i < 3 && ClientPlayer::isShown("okMessageDialog/ok"); ++i) {
                player.click("okMessageDialog/ok");
                waitUntil([&] { return messages().empty(); }, 30);
            }
            ASSERT_TRUE(backHome()) << ClientPlayer::under() << "\n" << trace();
        }
    }
}

// The session's windows, each by its own way in (the task bar, a server message and a prize
// pushed, a paid call's failure said), over each way the session ends: logged off by the menu
// (with what leaves the menu free to click), or lost for good (the server refuses the renewed
// login: the login page says so); then another player logs in over a window the session before
// left. Every one closes, the session's holder keeps none, and the login page takes the next
// player's name and password.
TEST_F(OnlinePlayThroughTest, EverySessionsWindowClosesWhenTheSessionEnds)
{
    const auto pushPrize = [&] {
        server->pushValue("PrizesAwarded",
            wire::st({{"awardedFor", wire::s("Spring Cup")}, {"prize", wire::st({{"packs", wire::i(2)}})}}));
    };
    const auto pushMessage = [&] {
        server->pushValue("ServerMessage", wire::st({{"type", wire::i(1)}, {"message", wire::s("Back at noon")}}));
    };
    const auto sayFailed = [] { paidcalls::sayNotTaken("Entering Spring Cup", 9, "refused by the server"); };
    struct End {
        const char* how;
        std::vector<std::function<void()>> open;
        std::vector<const char*> windows;
        std::function<bool()> end;
    };
    const End ends[] = {
        {"logged off", {pushMessage}, {"taskbarPanel", "serverMessage"},
            [&] { return player.click("home/menu/logoffBtn") && waitUntil(loginShown, 60); }},
        {"lost for good", {pushPrize, pushMessage, sayFailed},
            {"taskbarPanel", "prizesDlg", "serverMessage", "okMessageDialog"},
            [&] {
                server.refuseLogins();
                server->post([](GameSession& session) { session.drop(); });
                const bool lost = waitUntil([] { return ClientPlayer::isShown("reconnectDlg"); }) &&
                    waitUntil([] { return loginShown() && !ClientPlayer::isShown("reconnectDlg"); }, 1500);
                server.refuseLogins(false);
                if (!lost || messages() != std::vector<std::string>{ConnectionManager::gaveUpWith("username or password is incorrect")})
                    return false;
                return player.click("okMessageDialog/ok") && waitUntil([] { return messages().empty(); }, 30);
            }},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.how);
        ASSERT_NO_FATAL_FAILURE(startLoggedIn());
        for (const auto& open : e.open)
            open();
        ASSERT_TRUE(waitUntil([&] {
            return std::all_of(e.windows.begin(), e.windows.end(), [](const char* n) { return ClientPlayer::isShown(n); });
        }, 60)) << ClientPlayer::under() << "\n" << trace();
        std::vector<std::weak_ptr<Window>> opened;
        for (const char* name : e.windows)
            opened.push_back(ClientPlayer::find(name));
        EXPECT_GE(SessionWindows::instance()->openCount(), e.windows.size());

        ASSERT_TRUE(e.end()) << ClientPlayer::under() << "\n" << messages().size() << "\n" << trace();
        ASSERT_TRUE(player.passes(3));
        for (size_t i = 0; i < opened.size(); ++i) {
            const std::shared_ptr<Window> window = opened[i].lock();
            EXPECT_FALSE(window && window->isShownInTree() && !window->removeOnClose)
                << e.windows[i] << " outlived the session";
        }
        EXPECT_EQ(SessionWindows::instance()->openCount(), 0u);

        // A window the session before left, then another player's login.
        const std::weak_ptr<Window> left = ServerMessage::open("From the session before", 600.0f);
        ASSERT_TRUE(player.passes(10));
        ASSERT_TRUE(player.logIn("bob", "other-Secret")) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil(homeShown, 300)) << trace();
        ASSERT_TRUE(player.passes(3));
        const std::shared_ptr<Window> stayed = left.lock();
        EXPECT_FALSE(stayed && stayed->isShownInTree() && !stayed->removeOnClose) << "over the next player's session";
    }
}

// A lost connection closes the deck page with the rest of the game's windows; the same turn coming
// back after the reconnection is not loaded again, but opens a fresh deck page on which the deck
// is chosen and submitted as before.
TEST_F(OnlinePlayThroughTest, TheDeckPageOpensAgainWhenTheSameTurnComesBackAfterALostConnection)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(makeThreeTurns(states)) << trace();
    server.setReply("GetPlayerGameState", states.reply(1, OnlineGameServer::serverNow + 600));
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("deckSelector/cancel"); }, 1500)) << trace();
    const std::weak_ptr<Window> first = ClientPlayer::find("currentDeckDlg");
    const size_t inventories = served("GetPlayerInventory");

    ASSERT_TRUE(end(Way::connectionLost, states, 1)) << trace();
    ASSERT_TRUE(waitUntil([&] {
        const auto page = ClientPlayer::find("currentDeckDlg");
        return page && page != first.lock() && ClientPlayer::isShown("deckSelector/cancel");
    }, 600)) << ClientPlayer::under() << "\n" << trace();
    EXPECT_EQ(state(), ClientState::EditDeck);
    EXPECT_GT(served("GetPlayerInventory"), inventories) << "the new page asks for the cards";
    const std::shared_ptr<Window> old = first.lock();
    EXPECT_FALSE(old && old->isShownInTree());

    ASSERT_TRUE(player.click("deckSelector/cancel")) << ClientPlayer::under();
    ASSERT_TRUE(clickWhenShown("currentDeckDlg/submit")) << ClientPlayer::under();
    ASSERT_TRUE(clickWhenShown("okCancelMessageDialog/ok")) << ClientPlayer::under();
    EXPECT_TRUE(waitUntil([&] { return served("SubmitOrders") == 1; }, 60)) << trace();
}

// A paid call of another page that fails while a game is on screen (a tournament entry refused,
// said by name) is the session's news, not the game's: the box stays when the game then ends.
TEST_F(OnlinePlayThroughTest, AFailedCallSaidDuringAGameOutlivesTheGamesEnd)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    states.turnLimit = 2;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    ASSERT_NO_FATAL_FAILURE(joinOnTurnTwo(states));
    paidcalls::sayNotTaken("Entering Spring Cup", 9, "refused by the server");
    ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("okMessageDialog/ok"); }, 60));

    server.setReply("GetPlayerGameState", states.reply(3, OnlineGameServer::serverNow + 1200));
    server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::GameOver; }, 3000)) << trace();
    ASSERT_TRUE(player.passes(3));
    EXPECT_TRUE(ClientPlayer::isShown("okMessageDialog/ok")) << "the failure went with the game";
}

// Every action's button against the states of the game where its rule says no (a surrender under
// way, a turn submitted and under way, the game over, the turn's playback) and where it says yes
// again (a surrender refused, or its answer lost and the server found not to have taken it): each
// button is offered exactly as its rule says, on every page that shows it, and a click on one not
// offered sends nothing. A surrender not taken is said by the game's name, and the next try is a
// fresh call.
TEST_F(OnlinePlayThroughTest, EveryActionsButtonFollowsTheGamesRuleAndOneOffSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    LocalGameStates ending;
    ending.turnLimit = 2;
    ASSERT_TRUE(ending.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();

    const auto answerAnyQuestion = [&] {
        if (waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10))
            player.click("okCancelMessageDialog/ok");
        ASSERT_TRUE(player.passes(5));
    };
    const auto closeGameMenu = [&] {
        if (ClientPlayer::isShown("inGameMenu/resume"))
            player.click("inGameMenu/resume");
        waitUntil([&] { return !ClientPlayer::isShown("inGameMenu"); }, 30);
    };
    const auto surrenderThroughTheGameMenu = [&] {
        ASSERT_TRUE(openGameMenu()) << ClientPlayer::under();
        ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(answerAnyQuestion());
        closeGameMenu();
    };
    // The headquarters clicked on the map: its unit panels with orders, and its purchases.
    const auto clickTheHeadquarters = [&] {
        std::shared_ptr<Unit> headquarters;
        const Player* me = GameFlowState::localPlayer();
        return me && GameFlowState::editState()->findUnit(me->hqId, headquarters) &&
               clickHex(player, headquarters->position) && player.passes(3);
    };
    const auto deselect = [&] {
        player.press(escapeKey);
        ASSERT_TRUE(player.passes(3));
        closeGameMenu();
    };
    const std::string moving = "Right click on hex to set destination";

    enum class Row { surrenderUnderWay, surrenderRefused, surrenderTimedOut, turnSubmitted, gameOver, playback };
    struct Expected {
        const char* state;
        Row row;
        bool surrender;
        bool buy;
        bool orders;
        bool submit;
    };
    // A surrender taken takes the game off the player's list: the row that lets one through is last.
    const Expected rows[] = {
        {"a surrender under way", Row::surrenderUnderWay, false, false, false, false},
        {"a turn submitted, its answer out", Row::turnSubmitted, true, false, false, false},
        {"the game over", Row::gameOver, false, false, false, false},
        // The playback of the turn that ended the game (long enough to be looked at).
        {"the last turn's playback", Row::playback, false, false, false, false},
        {"a surrender refused", Row::surrenderRefused, true, true, true, true},
        {"a surrender whose answer was lost, not taken", Row::surrenderTimedOut, true, true, true, true},
    };
    const auto refuseTheHeldSurrender = [&] {
        const int reqid = server->requestsOf("Surrender").back().reqid;
        server->post([reqid](GameSession& session) { session.fault(reqid, 9, "refused by the server"); });
    };
    const auto sayAndDismiss = [&](const std::string& said) {
        ASSERT_TRUE(waitUntil([&] { return !messages().empty(); }, 120)) << trace();
        EXPECT_EQ(messages(), std::vector<std::string>{said});
        server.release("Surrender");
        ASSERT_TRUE(player.passes(10));
        ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::atMiddleOf("okMessageDialog/ok");
        ASSERT_TRUE(waitUntil([&] { return messages().empty(); }, 30));
    };
    const std::string refused = "Surrendering Duel at dawn failed: refused by the server";
    for (const Expected& r : rows) {
        SCOPED_TRACE(r.state);
        const LocalGameStates& game = r.row == Row::gameOver || r.row == Row::playback ? ending : states;
        server.setReply("GetPlayerGameState", game.reply(2, OnlineGameServer::serverNow + 600));
        ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
        ASSERT_TRUE(waitUntil([&] {
            return state() == ClientState::EditTurn && ClientPlayer::isShown("gameUi/orderMenu/submit");
        }, 1500)) << clientStateName(state()) << "\n" << trace();
        ASSERT_TRUE(player.passes(5));
        const size_t surrendersBefore = served("Surrender");

        switch (r.row) {
        case Row::surrenderUnderWay:
        case Row::surrenderRefused:
        case Row::surrenderTimedOut: {
            server.hold("Surrender");
            ASSERT_NO_FATAL_FAILURE(surrenderThroughTheGameMenu());
            ASSERT_TRUE(waitUntil([&] { return served("Surrender") == surrendersBefore + 1; }, 120)) << trace();
            if (r.row == Row::surrenderUnderWay)
                break;
            if (r.row == Row::surrenderRefused) {
                refuseTheHeldSurrender();
                ASSERT_NO_FATAL_FAILURE(sayAndDismiss(refused));
            } else {
                // The call's time-out passes on the clock, a second a frame: its answer is lost, said
                // as such, and the session renewed to ask the server, whose list still holds the game.
                for (int i = 0; i < 15 && messages().empty(); ++i)
                    ASSERT_TRUE(player.pass(1000000));
                EXPECT_EQ(messages(), std::vector<std::string>{LostAnswers::lostText("Surrendering Duel at dawn")});
                // The server's word takes the place of the box that said the answer did not come.
                const std::vector<std::string> settled = {LostAnswers::settledText("Surrendering Duel at dawn", false)};
                ASSERT_TRUE(waitUntil([&] { return messages() == settled; }, 3000))
                    << testing::PrintToString(messages()) << "\n" << trace();
                server.release("Surrender");
                for (int i = 0; i < 4 && !messages().empty(); ++i) {
                    ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::atMiddleOf("okMessageDialog/ok");
                    ASSERT_TRUE(player.passes(5));
                }
                ASSERT_TRUE(messages().empty());
                ASSERT_TRUE(waitUntil([&] {
                    return state() == ClientState::EditTurn && ClientPlayer::isShown("gameUi/orderMenu/submit");
                }, 1500)) << clientStateName(state()) << "\n" << trace();
            }
            EXPECT_NE(prompt(), "You surrendered this game") << "the banner still says it";
            break;
        }
        case Row::turnSubmitted: {
            const size_t before = served("SubmitOrders");
            server.hold("SubmitOrders");
            ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
            ASSERT_NO_FATAL_FAILURE(answerAnyQuestion());
            ASSERT_TRUE(waitUntil([&] { return served("SubmitOrders") == before + 1; }, 120)) << trace();
            break;
        }
        case Row::gameOver:
            server.setReply("GetPlayerGameState", ending.reply(3, OnlineGameServer::serverNow + 1200));
            server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
            ASSERT_TRUE(waitUntil([&] { return state() == ClientState::GameOver; }, 3000)) << trace();
            break;
        case Row::playback:
            server.setReply("GetPlayerGameState", ending.reply(3, OnlineGameServer::serverNow + 1200));
            server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
            ASSERT_TRUE(waitUntil([&] { return state() == ClientState::Playback; }, 300)) << trace();
            // The playback lasts a frame or two, too short to click through (the order menu is not
            // shown over it; the game menu over it is another test's): the rules are asked as the
            // buttons ask them, while it plays.
            ASSERT_EQ(state(), ClientState::Playback);
            EXPECT_FALSE(canSurrender() || canBuy() || canOrder() || canPlayCard() || canSubmit());
            break;
        }
        if (r.row == Row::playback) {
            ASSERT_TRUE(waitUntil([&] { return state() == ClientState::GameOver; }, 3000)) << trace();
            ASSERT_TRUE(openGameMenu() && player.click("inGameMenu/exit")) << ClientPlayer::under();
            ASSERT_TRUE(waitUntil(homeShown, 120)) << trace();
            continue;
        }
        ASSERT_TRUE(player.passes(3));
        const size_t surrenders = served("Surrender");
        const size_t submissions = served("SubmitOrders");

        // Surrender, Buy and Submit of the order menu.
        EXPECT_EQ(offered("gameUi/orderMenu/surrender"), r.surrender && r.row != Row::playback)
            << "the order menu's Surrender";
        EXPECT_EQ(offered("gameUi/orderMenu/buy"), r.buy);
        EXPECT_EQ(offered("gameUi/orderMenu/submit"), r.submit);
        // The game menu's Surrender agrees. (Escape stops a playback: the game menu over a
        // playback is another test's.)
        if (r.row != Row::playback) {
            ASSERT_TRUE(openGameMenu()) << ClientPlayer::under();
            EXPECT_EQ(offered("inGameMenu/surrender"), r.surrender) << "the game menu's Surrender";
            closeGameMenu();
        }
        // A unit's orders and purchases by the map (under the game-over window the map takes no
        // click at all).
        if (r.row != Row::playback && r.row != Row::gameOver) {
            ASSERT_TRUE(clickTheHeadquarters()) << "the headquarters in sight";
            EXPECT_EQ(ClientPlayer::isShown("gameUi/unitOrders"), r.orders) << "the unit's orders";
            EXPECT_EQ(ClientPlayer::isShown("gameUi/purchaseMenu"), r.buy) << "the unit's purchases";
            EXPECT_NE(prompt(), moving);
            ASSERT_NO_FATAL_FAILURE(deselect());
        }

        // What is not offered sends nothing when clicked.
        for (const auto& [button, on] : {std::pair{"gameUi/orderMenu/surrender", r.surrender},
                 std::pair{"gameUi/orderMenu/submit", r.submit}, std::pair{"gameUi/orderMenu/buy", r.buy}}) {
            if (on || !ClientPlayer::isShown(button))
                continue;
            player.click(button);
            ASSERT_NO_FATAL_FAILURE(answerAnyQuestion());
            ASSERT_TRUE(player.passes(5));
            EXPECT_FALSE(ClientPlayer::isShown("gameUi/purchaseMenu")) << button;
            deselect();
        }
        ASSERT_TRUE(player.passes(10));
        EXPECT_EQ(served("Surrender"), surrenders) << "a surrender sent";
        EXPECT_EQ(served("SubmitOrders"), submissions) << "a turn submitted";

        // A failed surrender is tried again as a fresh call (refused again, or taken in the last row).
        if (r.row == Row::surrenderRefused || r.row == Row::surrenderTimedOut) {
            if (r.row == Row::surrenderRefused)
                server.hold("Surrender");
            ASSERT_NO_FATAL_FAILURE(surrenderThroughTheGameMenu());
            ASSERT_TRUE(waitUntil([&] { return served("Surrender") == surrenders + 1; }, 120)) << trace();
            // Said surrendered once the server takes it, never while the answer is out.
            if (r.row == Row::surrenderRefused) {
                ASSERT_TRUE(player.passes(5));
                EXPECT_NE(prompt(), "You surrendered this game") << "said before the answer";
            } else {
                ASSERT_TRUE(waitUntil([&] { return prompt() == "You surrendered this game"; }, 60)) << prompt();
            }
            if (r.row == Row::surrenderRefused) {
                refuseTheHeldSurrender();
                ASSERT_NO_FATAL_FAILURE(sayAndDismiss(refused));
            } else {
                ASSERT_TRUE(waitUntil([&] { return run.client->app->myGames->games.empty(); }, 120)) << "not taken";
                EXPECT_TRUE(messages().empty());
            }
        } else if (r.row == Row::surrenderUnderWay) {
            // Ended for the next rows: refused, and said.
            refuseTheHeldSurrender();
            ASSERT_NO_FATAL_FAILURE(sayAndDismiss(refused));
        }

        server.release("SubmitOrders");
        ASSERT_TRUE(player.passes(10));
        for (int i = 0; i < 6 && !homeShown(); ++i) {
            if (ClientPlayer::isShown("reconnectDlg")) {
                // A reconnection under way is waited for: it holds the keys and the clicks.
                waitUntil([&] { return !ClientPlayer::isShown("reconnectDlg"); }, 1500);
            } else if (ClientPlayer::isShown("okMessageDialog/ok")) {
                player.click("okMessageDialog/ok");
            } else if (openGameMenu() && player.click("inGameMenu/exit")) {
                if (waitUntil([] { return ClientPlayer::isShown("exitGameDlg/temporarily"); }, 20))
                    player.click("exitGameDlg/temporarily");
                waitUntil(homeShown, 120);
            }
        }
        ASSERT_TRUE(homeShown()) << ClientPlayer::under() << "\n" << trace();
    }
}

// A surrender from the order menu or the game menu that is refused, at once (the connection down,
// the client renewing it) or later (the server answers with a fault), leaves the game exactly as it
// was: the banner never says it is surrendered, Surrender is offered again once the connection is
// up, a unit is still bought and ordered, and the next Submit sends the turn's orders, no surrender.
// While the connection is down Surrender is not offered by either menu, and its click asks nothing.
TEST_F(OnlinePlayThroughTest, ASurrenderRefusedAtOnceOrLaterLeavesTheGameAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();

    const auto closeGameMenu = [&] {
        if (ClientPlayer::isShown("inGameMenu/resume"))
            player.click("inGameMenu/resume");
        waitUntil([&] { return !ClientPlayer::isShown("inGameMenu"); }, 30);
    };
    const std::string surrendered = "You surrendered this game";

    enum class From { orderMenu, gameMenu, exitDialog };
    enum class Refusal { atOnce, later };
    struct Row {
        const char* name;
        From from;
        Refusal refusal;
    };
    const Row rows[] = {
        {"the order menu's, the connection down", From::orderMenu, Refusal::atOnce},
        {"the game menu's, the connection down", From::gameMenu, Refusal::atOnce},
        {"Leave the game?'s, the connection down", From::exitDialog, Refusal::atOnce},
        {"the order menu's, refused by the server", From::orderMenu, Refusal::later},
        {"the game menu's, refused by the server", From::gameMenu, Refusal::later},
    };
    // Surrender clicked on the row's menu, offered or not, and OK answered if it is asked. False
    // when the menu could not be reached at all. Leave the game?'s Surrender is clicked and pressed
    // (Enter), then the question cancelled if it is still up.
    bool exitSurrenderOffered = false;
    const auto surrenderFrom = [&](From from) {
        if (from == From::exitDialog) {
            if (!clickWhenShown("gameUi/orderMenu/exit") ||
                !waitUntil([] { return ClientPlayer::isShown("exitGameDlg/permanently"); }, 30))
                return false;
            exitSurrenderOffered = offered("exitGameDlg/permanently");
            player.click("exitGameDlg/permanently");
            player.press(enterKey);
            const bool passed = player.passes(5);
            if (ClientPlayer::isShown("exitGameDlg/cancel"))
                player.click("exitGameDlg/cancel");
            return passed && player.passes(3);
        }
        if (from == From::gameMenu) {
            if (!openGameMenu())
                return false;
            player.click("inGameMenu/surrender");
        } else {
            player.click("gameUi/orderMenu/surrender");
        }
        if (waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10))
            player.click("okCancelMessageDialog/ok");
        const bool passed = player.passes(5);
        closeGameMenu();
        return passed;
    };

    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(joinOnTurnTwo(states));
        ASSERT_TRUE(player.passes(5));
        ASSERT_TRUE(offered("gameUi/orderMenu/surrender"));
        const size_t surrenders = served("Surrender");

        if (r.refusal == Refusal::atOnce) {
            // The connection lost and kept down: every renewed login is dropped.
            server.dropLogins(true);
            const size_t loads = served("GetPlayerGameState");
            server->post([](GameSession& session) { session.drop(); });
            ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("reconnectDlg"); })) << trace();
            ASSERT_TRUE(player.passes(3));
            EXPECT_FALSE(offered("gameUi/orderMenu/surrender")) << "offered with the connection down";
            EXPECT_FALSE(canSurrender()) << "the rule takes a surrender with the connection down";
            ASSERT_TRUE(surrenderFrom(r.from)) << ClientPlayer::under();
            EXPECT_FALSE(exitSurrenderOffered) << "Leave the game? offers Surrender with the connection down";
            EXPECT_EQ(state(), ClientState::EditTurn) << "the game was left";
            EXPECT_NE(prompt(), surrendered) << "the banner says surrendered with the connection down";
            EXPECT_FALSE(GameFlowState::instance()->surrenderPending) << "marked surrendered";
            // Whatever was said is dismissed; the connection then comes back, the game reloaded.
            for (int i = 0; i < 3 && ClientPlayer::isShown("okMessageDialog/ok"); ++i) {
                player.click("okMessageDialog/ok");
                ASSERT_TRUE(player.passes(3));
            }
            server.dropLogins(false);
            ASSERT_TRUE(waitUntil([] { return !ClientPlayer::isShown("reconnectDlg"); }, 1500)) << trace();
            ASSERT_TRUE(waitUntil([&] {
                return served("GetPlayerGameState") > loads && state() == ClientState::EditTurn &&
                       ClientPlayer::isShown("gameUi/orderMenu/submit");
            }, 1500)) << clientStateName(state()) << "\n" << trace();
            ASSERT_TRUE(player.passes(5));
        } else {
            server.hold("Surrender");
            ASSERT_TRUE(surrenderFrom(r.from)) << ClientPlayer::under();
            ASSERT_TRUE(waitUntil([&] { return served("Surrender") == surrenders + 1; }, 120)) << trace();
            ASSERT_TRUE(player.passes(5));
            // Awaiting the answer: nothing is told as done, and nothing more is asked of the turn.
            EXPECT_NE(prompt(), surrendered) << "said surrendered before the server's answer";
            EXPECT_FALSE(offered("gameUi/orderMenu/surrender"));
            EXPECT_FALSE(offered("gameUi/orderMenu/buy"));
            ASSERT_NO_FATAL_FAILURE(refuseTheHeldSurrender());
        }

        // The game as it was: not surrendered, still the player's, Surrender offered again.
        SCOPED_TRACE("after the refusal");
        EXPECT_NE(prompt(), surrendered);
        EXPECT_FALSE(GameFlowState::instance()->surrenderPending);
        EXPECT_EQ(run.client->app->myGames->games.size(), 1u) << "the game left the player's list";
        EXPECT_TRUE(waitUntil([&] { return offered("gameUi/orderMenu/surrender"); }, 30)) << "the order menu's Surrender";
        ASSERT_TRUE(openGameMenu()) << ClientPlayer::under();
        EXPECT_TRUE(offered("inGameMenu/surrender")) << "the game menu's Surrender";
        closeGameMenu();
        // A unit bought and one ordered: the headquarters offers both.
        EXPECT_TRUE(offered("gameUi/orderMenu/buy"));
        std::shared_ptr<Unit> headquarters;
        ASSERT_TRUE(GameFlowState::editState()->findUnit(GameFlowState::localPlayer()->hqId, headquarters));
        ASSERT_TRUE(clickHex(player, headquarters->position)) << "the headquarters in sight";
        ASSERT_TRUE(player.passes(3));
        EXPECT_TRUE(ClientPlayer::isShown("gameUi/purchaseMenu")) << "no purchase offered";
        EXPECT_TRUE(ClientPlayer::isShown("gameUi/unitOrders")) << "no orders offered";
        player.press(escapeKey);
        ASSERT_TRUE(player.passes(3));
        closeGameMenu();

        // The next Submit sends the turn's orders.
        const size_t submissions = served("SubmitOrders");
        ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
        if (waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10))
            player.click("okCancelMessageDialog/ok");
        ASSERT_TRUE(waitUntil([&] { return served("SubmitOrders") == submissions + 1; }, 120)) << trace();
        std::string orders;
        const GameRequest submitted = server->requestsOf("SubmitOrders").back();
        const XmlNode* text = submitted.member(0, "orders");
        ASSERT_TRUE(text && text->getString(orders));
        EXPECT_EQ(orders.find("SurrenderOrder"), std::string::npos) << orders;
        ASSERT_TRUE(player.passes(10));
        EXPECT_EQ(served("Surrender"), surrenders + (r.refusal == Refusal::later ? 1u : 0u));

        ASSERT_TRUE(backHome()) << ClientPlayer::under() << "\n" << trace();
    }
}

// The deck page's own Surrender leaves the game on the server's answer, as the menus' does: while
// it is out the page stays with its game (Surrender off), refused it stays so with Surrender and
// Submit offered again and the game in the player's list, and taken the page and the game go.
TEST_F(OnlinePlayThroughTest, TheDeckPagesSurrenderLeavesTheGameOnlyOnceTheServerTakesIt)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedInWithAGameOnItsDeckPage());
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::EditDeck && ClientPlayer::isShown("deckSelector"); },
        1500)) << clientStateName(state()) << "\n" << trace();
    ASSERT_TRUE(player.click("deckSelector/cancel")) << ClientPlayer::atMiddleOf("deckSelector/cancel");
    ASSERT_TRUE(waitUntil([&] { return !ClientPlayer::isShown("deckSelector"); }, 60));
    const auto hasTheGame = [&] {
        const auto& games = run.client->app->myGames->games;
        return std::any_of(games.begin(), games.end(), [](const MyGameRecord& g) { return g.gameId == gameId; });
    };
    const auto surrenderOnThePage = [&] {
        ASSERT_TRUE(player.click("currentDeckDlg/surrender")) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 30));
        ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::atMiddleOf("okCancelMessageDialog/ok");
    };

    server.hold("Surrender");
    ASSERT_NO_FATAL_FAILURE(surrenderOnThePage());
    ASSERT_TRUE(waitUntil([&] { return served("Surrender") == 1; }, 120)) << trace();
    ASSERT_TRUE(player.passes(5));
    EXPECT_TRUE(ClientPlayer::isShown("currentDeckDlg")) << "the page left before the answer";
    EXPECT_EQ(state(), ClientState::EditDeck);
    EXPECT_TRUE(hasTheGame()) << "the game left the player's list before the answer";
    EXPECT_FALSE(offered("currentDeckDlg/surrender"));

    ASSERT_NO_FATAL_FAILURE(refuseTheHeldSurrender());
    ASSERT_TRUE(player.passes(5));
    EXPECT_TRUE(ClientPlayer::isShown("currentDeckDlg")) << "the page left on a refusal";
    EXPECT_EQ(state(), ClientState::EditDeck);
    EXPECT_TRUE(hasTheGame());
    EXPECT_NE(ClientPlayer::text("currentDeckDlg/title"), "You surrendered this game");
    EXPECT_TRUE(offered("currentDeckDlg/surrender")) << "Surrender not offered again";
    EXPECT_TRUE(offered("currentDeckDlg/submit")) << "Submit not offered again";

    // Taken: the page and the game go.
    ASSERT_NO_FATAL_FAILURE(surrenderOnThePage());
    ASSERT_TRUE(waitUntil([&] { return served("Surrender") == 2; }, 120)) << trace();
    ASSERT_TRUE(waitUntil(homeShown, 120)) << ClientPlayer::under() << "\n" << trace();
    EXPECT_FALSE(hasTheGame());
    EXPECT_FALSE(ClientPlayer::isShown("currentDeckDlg"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(served("SubmitOrders"), 0u);
}

// The undo dialog open when the turn is processed and the game won: it goes with the turn, and
// nothing on screen under the game-over window surrenders the finished game.
TEST_F(OnlinePlayThroughTest, TheUndoDialogOverAWonGameLeavesNothingThatSurrendersIt)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    states.turnLimit = 2;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    ASSERT_NO_FATAL_FAILURE(joinOnTurnTwo(states));
    ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("gameUi/orderMenu/undo"); }, 300)) << trace();
    ASSERT_TRUE(player.click("gameUi/orderMenu/undo")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("undoDialog/undoAll"); }, 30));
    const platform::Rect undoAll = ClientPlayer::find("undoDialog/undoAll")->absoluteRect;

    server.setReply("GetPlayerGameState", states.reply(3, OnlineGameServer::serverNow + 1200));
    server->pushValue("TurnProcessingCompleted", OnlineGameServer::processingCompleted(false));
    ASSERT_TRUE(waitUntil([&] { return state() == ClientState::GameOver; }, 3000)) << trace();
    ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("gameUi/gameOver"); }, 60)) << trace();
    EXPECT_FALSE(ClientPlayer::isShown("undoDialog")) << "the undo dialog outlived its turn";

    // "Undo all" where it was, then the order menu's Surrender and its question's OK.
    const platform::Rect& screen = ScreenRect::instance()->rect();
    player.clickAt(screen.left + (undoAll.left + undoAll.right) / 2, screen.top + (undoAll.top + undoAll.bottom) / 2);
    ASSERT_TRUE(player.passes(3));
    const auto surrender = ClientPlayer::find<Control>("gameUi/orderMenu/surrender");
    ASSERT_TRUE(surrender);
    EXPECT_FALSE(surrender->enabled) << "Surrender offered under the game-over window";
    player.click("gameUi/orderMenu/surrender");
    if (waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10))
        player.click("okCancelMessageDialog/ok");
    ASSERT_TRUE(player.passes(20));
    EXPECT_EQ(served("Surrender"), 0u);
}

// A call of the game under way, held by the server: every way back to its button (the game left
// and joined again from the resume page, the game menu offering the surrender too) finds it under
// way, and one call goes; after the answer the button is offered again.
TEST_F(OnlinePlayThroughTest, AGameCallUnderWayIsOfferedByNoWayBackAndOneGoes)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    const auto answerAnyQuestion = [&] {
        if (waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10))
            player.click("okCancelMessageDialog/ok");
        ASSERT_TRUE(player.passes(5));
    };

    struct Row {
        const char* what;
        const char* method;
        int turn; // 1: the deck page
        const char* button;
    };
    for (const Row& row : {Row{"submit a turn", "SubmitOrders", 2, "gameUi/orderMenu/submit"},
             Row{"surrender", "Surrender", 2, "gameUi/orderMenu/surrender"},
             Row{"submit a deck", "SubmitOrders", 1, "currentDeckDlg/submit"}}) {
        SCOPED_TRACE(row.what);
        server.setReply("GetPlayerGameState", states.reply(row.turn, OnlineGameServer::serverNow + 600));
        const auto enterTheGame = [&] {
            ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
            if (row.turn == 1) {
                ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown("deckSelector/cancel"); }, 1500)) << trace();
                ASSERT_TRUE(player.click("deckSelector/cancel")) << ClientPlayer::under();
            }
            ASSERT_TRUE(waitUntil([&] {
                return GameContext::instance()->turnNumber == row.turn && ClientPlayer::isShown(row.button);
            }, 1500)) << clientStateName(state()) << "\n" << trace();
            ASSERT_TRUE(player.passes(5));
        };
        const auto leaveTheGame = [&] {
            const char* exit = row.turn == 1 ? "currentDeckDlg/back" : "gameUi/orderMenu/exit";
            ASSERT_TRUE(player.click(exit)) << ClientPlayer::atMiddleOf(exit);
            if (waitUntil([] { return ClientPlayer::isShown("exitGameDlg/temporarily"); }, 20)) {
                ASSERT_TRUE(player.click("exitGameDlg/temporarily"));
            }
            ASSERT_TRUE(waitUntil(homeShown, 120)) << trace();
        };

        ASSERT_NO_FATAL_FAILURE(enterTheGame());
        ASSERT_TRUE(offered(row.button)) << "offered before it is sent";
        const size_t before = served(row.method);
        server.hold(row.method);
        ASSERT_TRUE(player.click(row.button)) << ClientPlayer::atMiddleOf(row.button);
        ASSERT_NO_FATAL_FAILURE(answerAnyQuestion());
        ASSERT_TRUE(waitUntil([&] { return served(row.method) == before + 1; }, 120)) << trace();

        std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"the game left and joined again", [&] {
                 leaveTheGame();
                 enterTheGame();
             }}};
        if (std::string(row.method) == "Surrender")
            ways.push_back({"the game menu", [&] {
                player.press(escapeKey);
                ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("inGameMenu/surrender"); }, 30));
                EXPECT_FALSE(offered("inGameMenu/surrender")) << "the game menu offers it while it is out";
                player.click("inGameMenu/surrender");
                ASSERT_NO_FATAL_FAILURE(answerAnyQuestion());
                if (ClientPlayer::isShown("inGameMenu/resume"))
                    player.click("inGameMenu/resume");
                ASSERT_TRUE(player.passes(5));
            }});
        for (const auto& [way, goBack] : ways) {
            SCOPED_TRACE(way);
            ASSERT_NO_FATAL_FAILURE(goBack());
            EXPECT_FALSE(offered(row.button)) << "offered while its call is out";
            if (row.turn == 1) {
                // The deck page says why its Submit is off.
                const auto title = ClientPlayer::find<TextControl>("currentDeckDlg/title");
                EXPECT_EQ(title ? title->text : "no title", "Submitting your deck is under way.");
                // And the banner over it no longer asks for a deck.
                const GameUi3* ui = GameFlowState::instance()->rootScreen.get();
                ASSERT_TRUE(ui && !ui->prompts.empty());
                EXPECT_EQ(ui->prompts.back(), "Submitting your deck is under way.");
            }
            player.click(row.button);
            ASSERT_NO_FATAL_FAILURE(answerAnyQuestion());
            ASSERT_TRUE(player.passes(20));
            EXPECT_EQ(served(row.method), before + 1) << "a second call reached the server";
        }

        // The refusal ends the flight: the game joined anew offers the call again. (The hold is
        // let go after it; the client takes no second answer to one call.)
        const int reqid = server->requestsOf(row.method).back().reqid;
        server->post([reqid](GameSession& session) { session.fault(reqid, 9, "refused by the server"); });
        ASSERT_TRUE(player.passes(10));
        server.release(row.method);
        ASSERT_TRUE(player.passes(30));
        for (int i = 0; i < 3 && !messages().empty(); ++i) {
            player.press(enterKey);
            ASSERT_TRUE(player.passes(5));
        }
        ASSERT_NO_FATAL_FAILURE(leaveTheGame());
        ASSERT_NO_FATAL_FAILURE(enterTheGame());
        EXPECT_TRUE(offered(row.button)) << "not offered again after the answer";
        ASSERT_NO_FATAL_FAILURE(leaveTheGame());
    }
}

// A turn's submission answered after the player left its game: the answer belongs to a game that is
// no longer on screen and takes the player nowhere (the menus stay, no turn editing comes back).
TEST_F(OnlinePlayThroughTest, ASubmissionAnsweredAfterItsGameWasLeftLeavesThePlayerInTheMenus)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    ASSERT_NO_FATAL_FAILURE(joinOnTurnTwo(states));
    ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("gameUi/orderMenu/submit"); }, 300)) << trace();
    server.hold("SubmitOrders");
    const size_t before = served("SubmitOrders");
    ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::atMiddleOf("gameUi/orderMenu/submit");
    if (waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10))
        player.click("okCancelMessageDialog/ok");
    ASSERT_TRUE(waitUntil([&] { return served("SubmitOrders") == before + 1; }, 120)) << trace();

    ASSERT_TRUE(player.click("gameUi/orderMenu/exit")) << ClientPlayer::atMiddleOf("gameUi/orderMenu/exit");
    if (waitUntil([] { return ClientPlayer::isShown("exitGameDlg/temporarily"); }, 20)) {
        ASSERT_TRUE(player.click("exitGameDlg/temporarily"));
    }
    ASSERT_TRUE(waitUntil(homeShown, 120)) << trace();

    const int reqid = server->requestsOf("SubmitOrders").back().reqid;
    server->post([reqid](GameSession& session) { session.respondValue(reqid, 0); });
    ASSERT_TRUE(player.passes(30));
    server.release("SubmitOrders");
    EXPECT_EQ(state(), ClientState::Menu) << clientStateName(state());
    EXPECT_TRUE(homeShown());
    EXPECT_FALSE(ClientPlayer::isShown("gameUi/orderMenu/submit"));
}

// The ways out of the client's states, as a player finds them: each state reached by input, left
// by Escape or a button on screen, and the page it lands on must be one the player can go on from
// (the home page on top, its menu under the pointer and answering).
class WayOutTest : public OnlinePlayThroughTest {
protected:
    // A found match of `id`, as the server pushes it to a player who searched.
    void pushMatchFound(int id)
    {
        server->pushValue("BattleMatchResult",
            wire::st({{"result", wire::s("match")}, {"gameType", wire::s("1v1constructed")}, {"gameId", wire::i(id)}}));
    }
    bool editing(int id, int turn)
    {
        return waitUntil([&] {
            return state() == ClientState::EditTurn && GameContext::instance()->gameId == id &&
                GameContext::instance()->turnNumber == turn;
        }, 1500);
    }
    void openThePlayOnlinePage()
    {
        ASSERT_TRUE(player.click("home/menu/playOnlineBtn")) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("home/pages/playOnline"); }, 60)) << trace();
    }
    // The home page on top, and its menu takes the pointer: the training page and back to the news.
    void expectAUsableHomePage()
    {
        ASSERT_TRUE(waitUntil(homeShown, 60)) << "a dead end: " << ClientPlayer::under() << "\n" << trace();
        EXPECT_EQ(state(), ClientState::Menu);
        EXPECT_TRUE(messages().empty()) << messages().front();
        ASSERT_TRUE(player.click("home/menu/trainingBtn")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([] { return ClientPlayer::isShown("home/pages/training"); }, 60)) << trace();
        ASSERT_TRUE(player.click("home/menu/newsBtn")) << ClientPlayer::under();
        EXPECT_TRUE(waitUntil([] { return ClientPlayer::isShown("home/pages/news"); }, 60)) << trace();
    }
    // Logged off: the login page shows with nothing over it, and no reconnection follows while
    // the wait before a retry passes several times over.
    bool loggedOffForGood()
    {
        if (!waitUntil(loginShown, 60))
            return false;
        const size_t logins = served("Login");
        const bool alone = waitUntil([] { return !ClientPlayer::isShown("reconnectDlg") && messages().empty(); }, 60);
        return alone && player.passes(120) && served("Login") == logins && loginShown() &&
            !ClientPlayer::isShown("reconnectDlg") && messages().empty();
    }
    // The game menu's Exit game and "Leave the game?" answered Later.
    bool escapeFromTheGame()
    {
        return openGameMenu() && clickWhenShown("inGameMenu/exit") && clickWhenShown("exitGameDlg/temporarily");
    }
    // The replay of game 31 from Ann's view, turn 2, as the server serves it.
    void serveTheReplay(LocalGameStates& states)
    {
        ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
        const LocalGameStates::Turn& turn = states.turns.at(2);
        const int ann = static_cast<int>(OnlineGameServer::ann);
        server.setReply("GetGameDetails",
            wire::st({{"players", wire::arr({wire::st({{"playerId", wire::i(ann)}, {"name", wire::s("Ann")}})})},
                {"sealedDeck", wire::b(false)}, {"currentTurn", wire::i(3)}, {"publishers", wire::arr({wire::i(ann)})},
                {"minTeams", wire::i(2)}}));
        server.setReply("DebugPlayerGameState",
            wire::st({{"previousState", wire::bytes(base64Encode(turn.previousState))},
                {"playback", wire::bytes(base64Encode(turn.playback))}, {"gameState", wire::bytes(base64Encode(turn.gameState))},
                {"secondsRemaining", wire::i(0)}}));
    }
    // The order menu's Exit and "Leave the game?" answered Later.
    bool exitFromTheGame()
    {
        return clickWhenShown("gameUi/orderMenu/exit") && clickWhenShown("exitGameDlg/temporarily");
    }
};

// A found match pushed in while a game is open, or twice on the home page: the open game is left
// as its Exit leaves it (unsubscribed, its page gone from under the new one), the pushed game
// opens, and leaving it by Exit and Later lands on a home page the player can use.
TEST_F(WayOutTest, AGameOpenedByAPushOverAnotherLeavesTheFirstAndLeavingItLandsHome)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    server.setReply("GetPlayerGameState", states.reply(2, OnlineGameServer::serverNow + 600));
    struct Case {
        const char* where;
        bool joinFirst;
        std::vector<int> pushed;
    };
    const Case cases[] = {{"a game joined from the resume page, then a match", true, {32}},
        {"the home page, then two matches", false, {33, 34}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The page that searches is the one that hears of the match.
        ASSERT_NO_FATAL_FAILURE(openThePlayOnlinePage());
        int open = 0;
        if (c.joinFirst) {
            ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
            ASSERT_TRUE(editing(gameId, 2)) << clientStateName(state()) << "\n" << trace();
            open = gameId;
        }
        for (const int pushed : c.pushed) {
            const size_t unsubscribed = served("UnsubscribeFromGame");
            pushMatchFound(pushed);
            ASSERT_TRUE(editing(pushed, 2)) << clientStateName(state()) << "\n" << trace();
            if (open != 0) {
                ASSERT_TRUE(waitUntil([&] { return served("UnsubscribeFromGame") == unsubscribed + 1; }, 60))
                    << "the game left is still followed";
                EXPECT_EQ(server->requestsOf("UnsubscribeFromGame").back().value, open);
            }
            const auto& pages = MenuStack::instance()->pages();
            ASSERT_GE(pages.size(), 2u);
            EXPECT_NE(std::dynamic_pointer_cast<Home2>(pages[pages.size() - 2]), nullptr)
                << "the game left keeps a page under the new one";
            open = pushed;
        }
        const size_t unsubscribed = served("UnsubscribeFromGame");
        ASSERT_TRUE(exitFromTheGame()) << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(expectAUsableHomePage());
        ASSERT_TRUE(waitUntil([&] { return served("UnsubscribeFromGame") == unsubscribed + 1; }, 60));
        EXPECT_EQ(server->requestsOf("UnsubscribeFromGame").back().value, open);
        EXPECT_EQ(served("Surrender"), 0u);
    }
}

// Every state the online client can be in, one after the other in one session, each left by
// Escape or a button on screen: each lands on a home page the player can use.
TEST_F(WayOutTest, EveryStateHasAWayOutToAPageThePlayerCanUse)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    states.turnLimit = 2;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    const auto serveTurn = [&](int turn) {
        server.setReply("GetPlayerGameState", states.reply(turn, OnlineGameServer::serverNow + 600 * turn));
    };
    const auto homePage = [&](const char* button, const char* page) {
        return [this, button, page] {
            return player.click(std::string("home/menu/") + button) &&
                waitUntil([&] { return ClientPlayer::isShown(std::string("home/pages/") + page); }, 60);
        };
    };
    const auto nothing = [] { return true; };
    const auto joinOnTurn = [&](int turn) {
        return [this, turn, &serveTurn] {
            serveTurn(turn);
            if (player.joinFromTheResumePage() != gameId)
                return false;
            return turn == 1 ? waitUntil([&] { return state() == ClientState::EditDeck &&
                                              ClientPlayer::isShown("currentDeckDlg/back"); }, 1500)
                             : editing(gameId, turn);
        };
    };
    struct Row {
        const char* state;
        std::function<bool()> enter;
        std::function<bool()> wayOut;
    };
    const Row rows[] = {
        {"the news page", homePage("newsBtn", "news"), nothing},
        {"the resume page", homePage("resumeBtn", "resume"), nothing},
        {"the training page", homePage("trainingBtn", "training"), nothing},
        {"the play online page", homePage("playOnlineBtn", "playOnline"), nothing},
        {"the tournaments page", homePage("tournamentsBtn", "tournaments"), nothing},
        {"the co-op missions page, closed",
            [&] { return homePage("playOnlineBtn", "playOnline")() && clickWhenShown("home/configCoopBtn"); },
            [&] { return clickWhenShown("coop/close"); }},
        {"the exit question, cancelled", [&] { return clickWhenShown("home/menu/exitBtn"); },
            [&] { return clickWhenShown("okCancelMessageDialog/cancel"); }},
        {"a game on its deck page, by Escape", joinOnTurn(1), [&] { return escapeFromTheGame(); }},
        {"a game's turn, by Exit", joinOnTurn(2), [&] { return exitFromTheGame(); }},
        {"a game opened by a found match over another, by Escape",
            [&] {
                if (!(homePage("playOnlineBtn", "playOnline")() && joinOnTurn(2)()))
                    return false;
                pushMatchFound(gameId + 1);
                return editing(gameId + 1, 2);
            },
            [&] { return escapeFromTheGame(); }},
        {"a game over, by its window's exit",
            [&] { return joinOnTurn(2)() && end(Way::gameOver, states, 2); },
            [&] { return clickWhenShown("gameUi/gameOver/exit"); }},
        {"a game reconnected after its connection was lost, by Exit",
            [&] { return joinOnTurn(2)() && end(Way::connectionLost, states, 2) && editing(gameId, 2); },
            [&] { return exitFromTheGame(); }},
        {"reconnecting on the home page",
            [&] {
                server->post([](GameSession& session) { session.drop(); });
                return waitUntil([] { return ClientPlayer::isShown("reconnectDlg"); });
            },
            [&] { return waitUntil([] { return !ClientPlayer::isShown("reconnectDlg"); }, 1500); }},
        // Nothing reconnects after a log off: the login page is up, alone, and takes the name and
        // password typed; its Login connects afresh.
        {"logged off while reconnecting, then on again",
            [&] {
                server->post([](GameSession& session) { session.drop(); });
                return waitUntil([] { return ClientPlayer::isShown("reconnectDlg"); }) &&
                    clickWhenShown("home/menu/logoffBtn") && loggedOffForGood();
            },
            [&] { return player.logIn("ann", "given-Secret") && waitUntil(homeShown, 300); }},
        {"logged off while a call is out, then on again",
            [&] {
                server.hold("SubscribeToTournamentsList");
                const size_t asked = served("SubscribeToTournamentsList");
                return homePage("tournamentsBtn", "tournaments")() &&
                    waitUntil([&] { return served("SubscribeToTournamentsList") > asked; }, 60) &&
                    clickWhenShown("home/menu/logoffBtn") && loggedOffForGood();
            },
            [&] {
                server.release("SubscribeToTournamentsList");
                return player.logIn("ann", "given-Secret") && waitUntil(homeShown, 300);
            }},
        {"logged off, then on as another player",
            // The page clears its password box as it opens: typed into once it has opened.
            [&] { return clickWhenShown("home/menu/logoffBtn") && waitUntil(loginShown, 60) && player.passes(10); },
            [&] { return player.logIn("bob", "other-Secret") && waitUntil(homeShown, 300); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        ASSERT_TRUE(row.enter()) << clientStateName(state()) << ": " << ClientPlayer::under() << "\n" << trace();
        ASSERT_TRUE(row.wayOut()) << clientStateName(state()) << ": " << ClientPlayer::under() << "\n" << trace();
        ASSERT_NO_FATAL_FAILURE(expectAUsableHomePage());
    }
    EXPECT_EQ(served("Surrender"), 0u);
}

// A replay a launch link opens after the login is left by its own exit or by Escape's game menu,
// and the player lands on a home page he can use.
TEST_F(WayOutTest, AReplayALaunchLinkOpensIsLeftForAUsableHomePage)
{
    LocalGameStates states;
    struct Row {
        const char* opened;
        const char* link;
        const char* shown;
        std::function<bool()> wayOut;
    };
    const char* const replay = "vantorix:localhost?action=replay&game=31&player=500";
    const Row rows[] = {
        {"a replay, by its exit", replay, "replayGame/exit", [&] { return player.click("replayGame/exit"); }},
        {"a replay, by Escape's game menu", replay, "replayGame/exit",
            [&] { return openGameMenu() && clickWhenShown("inGameMenu/exit"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opened);
        ASSERT_TRUE(run.start({"--url", row.link})) << trace();
        // The replay's states are made with the started client's own tables.
        if (states.turns.empty()) {
            ASSERT_NO_FATAL_FAILURE(serveTheReplay(states));
        }
        player.showWindow();
        ASSERT_TRUE(waitUntil(loginShown)) << trace();
        ASSERT_NO_FATAL_FAILURE(logIn("given-Secret"));
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown(row.shown); }, 1500)) << trace();
        ASSERT_TRUE(row.wayOut()) << clientStateName(state()) << ": " << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(expectAUsableHomePage());
    }
}

// A failure said while the game menu is up (a surrender refused) goes behind the
// menu, which keeps the keys and its place in front, but where the menu covers none of it: its
// text is read on the screen, and once the menu is closed it is clicked away.
TEST_F(OnlinePlayThroughTest, AFailureSaidUnderTheGameMenuStandsClearOfItToBeRead)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    server.setReply("GetPlayerGameState", states.reply(2, OnlineGameServer::serverNow + 600));
    ASSERT_NO_FATAL_FAILURE(joinFromTheResumePage());
    ASSERT_TRUE(waitUntil([&] {
        return state() == ClientState::EditTurn && ClientPlayer::isShown("gameUi/orderMenu/submit");
    }, 1500)) << clientStateName(state()) << "\n" << trace();
    ASSERT_TRUE(player.passes(5));
    const size_t surrendersBefore = served("Surrender");
    server.hold("Surrender");
    ASSERT_TRUE(player.click("gameUi/orderMenu/surrender")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10));
    ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([&] { return served("Surrender") == surrendersBefore + 1; }, 120)) << trace();
    ASSERT_TRUE(openGameMenu()) << ClientPlayer::under();
    // The server refuses it while the menu is up.
    const int reqid = server->requestsOf("Surrender").back().reqid;
    server->post([reqid](GameSession& session) { session.fault(reqid, 9, "refused by the server"); });
    ASSERT_TRUE(waitUntil([&] { return !messages().empty(); }, 120)) << trace();
    ASSERT_EQ(messages(), std::vector<std::string>{"Surrendering Duel at dawn failed: refused by the server"});
    ASSERT_TRUE(player.passes(3));

    const auto menu = ClientPlayer::find("inGameMenu");
    const auto said = ClientPlayer::find("okMessageDialog");
    const auto text = ClientPlayer::find("okMessageDialog/text");
    ASSERT_TRUE(menu && menu->isShownInTree() && said && said->isShownInTree() && text) << "the menu stays up";
    const platform::Rect& m = menu->absoluteRect;
    const platform::Rect& t = text->absoluteRect;
    const platform::Rect& screen = ScreenRect::instance()->rect();
    EXPECT_TRUE(t.left >= 0 && t.top >= 0 && t.right <= screen.width() && t.bottom <= screen.height());
    EXPECT_TRUE(t.right <= m.left || m.right <= t.left || t.bottom <= m.top || m.bottom <= t.top)
        << "the menu covers the failure's text";
    // Whatever lies over each point of the text is the message itself.
    for (int y = t.top + 2; y < t.bottom - 2; y += 8)
        for (int x = t.left + 2; x < t.right - 2; x += 16)
            EXPECT_TRUE(ClientPlayer::windowOrPartAt(x, y, *said)) << "at " << x << ", " << y;
    // The menu keeps its place in front of every window it did not open.
    EXPECT_TRUE(ClientPlayer::windowOrPartAt((m.left + m.right) / 2, (m.top + m.bottom) / 2, *menu));

    ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([] { return !ClientPlayer::isShown("inGameMenu"); }, 30));
    server.release("Surrender");
    ASSERT_TRUE(player.click("okMessageDialog/ok")) << ClientPlayer::atMiddleOf("okMessageDialog/ok");
    EXPECT_TRUE(waitUntil([&] { return messages().empty(); }, 30));
}

// What lies at the middle of the window is the window itself or one of its parts.
bool standsInSight(const Window& window)
{
    const platform::Rect& r = window.absoluteRect;
    return ClientPlayer::windowOrPartAt((r.left + r.right) / 2, (r.top + r.bottom) / 2, window);
}

// The newest top-level window of the class that shows.
template <class T>
std::shared_ptr<T> newestShown()
{
    const auto& children = WindowManager::instance()->root()->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const auto window = std::dynamic_pointer_cast<T>(*it); window && window->isShownInTree() && !window->removeOnClose)
            return window;
    return nullptr;
}

// Each question the home page asks (the web page of How to play, Prizes awarded pushed by the
// server, the exit question) over the windows that do not hold the input, opened one after the
// other by the player and left open: the task bar's options, the player finder, a player's
// statistics opened from it and the global chat. Whatever lies under them, the question is what lies
// at its middle, and it answers a click and Enter, the window behind it untouched; the windows
// stay open behind it. The exit question is answered last, by Enter: the program ends.
TEST_F(OnlinePlayThroughTest, AQuestionStandsAboveEveryWindowOpenedBeforeItAndAnswers)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    const auto finder = std::dynamic_pointer_cast<PlayerFinder>(TaskBar::current()->tasks.at(0)->getWindow());
    ASSERT_NE(finder, nullptr);
    // The finder's part of the name, as the player sees it there.
    const auto inFinder = [&](const std::string& name) {
        std::shared_ptr<Window> list;
        std::shared_ptr<Window> found;
        if (name == "stats")
            finder->findDescendant(name, found);
        else if (finder->findDescendant("players", list))
            list->findDescendant(name, found);
        return found;
    };
    struct Modeless {
        const char* name;
        std::function<bool()> open;
        std::function<std::shared_ptr<Window>()> window;
    };
    const Modeless windows[] = {
        {"the options", [&] { return player.click("taskbarPanel/taskbar/options"); },
            [] { return ClientPlayer::find("optionsDlg"); }},
        {"the player finder",
            [&] {
                if (!player.click("taskbar/Player Finder") ||
                    !waitUntil([&] { return served("SubscribeToPlayerOnline") > 0; }, 60))
                    return false;
                server->pushValue("PlayerOnline", wire::st({{"full", wire::b(true)},
                    {"add", wire::arr({wire::arr({wire::i(500), wire::s("Ann")}), wire::arr({wire::i(501), wire::s("Bob")})})},
                    {"remove", wire::arr({})}}));
                return waitUntil([&] { return inFinder("1") && inFinder("1")->isShownInTree(); }, 60);
            },
            [&] { return std::shared_ptr<Window>(finder); }},
        {"a player's statistics from the finder",
            [&] { return player.click(inFinder("1")) && player.passes(2) && player.click(inFinder("stats")); },
            [] { return std::shared_ptr<Window>(newestShown<AwardsDlg>()); }},
        {"the global chat", [&] { return player.click("taskbarPanel/taskbar/globalChat"); },
            [] { return std::shared_ptr<Window>(newestShown<ImChatControl>()); }},
    };
    struct Question {
        const char* name;
        std::function<bool()> ask;
        const char* path;
        const char* answer; // the button a click answers
    };
    const Question questions[] = {
        {"the web page of How to play", [&] { return player.click("home/userGuideBtn"); }, "browserDlg", "ok"},
        {"prizes pushed",
            [&] {
                server->pushValue("PrizesAwarded",
                    wire::st({{"awardedFor", wire::s("Spring Cup")}, {"prize", wire::st({{"packs", wire::i(2)}})}}));
                return true;
            },
            "prizesDlg", "close"},
        // Its OK ends the program: a click answers its Cancel here.
        {"the exit question", [&] { return player.click("home/menu/exitBtn"); }, "okCancelMessageDialog", "cancel"},
    };
    const auto asked = [&](const Question& q) -> std::shared_ptr<Window> {
        if (!q.ask() || !waitUntil([&] { return ClientPlayer::isShown(q.path); }, 120) || !player.passes(2))
            return nullptr;
        return ClientPlayer::find(q.path);
    };
    for (const Modeless& m : windows) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(m.open()) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([&] { return m.window() != nullptr; }, 120)) << trace();
        const std::shared_ptr<Window> behind = m.window();
        for (const Question& q : questions) {
            SCOPED_TRACE(q.name);
            for (const bool byKey : {false, true}) {
                // Enter on the exit question ends the program: last of all.
                if (byKey && std::string(q.path) == "okCancelMessageDialog")
                    continue;
                const std::shared_ptr<Window> question = asked(q);
                ASSERT_TRUE(question) << ClientPlayer::under() << "\n" << trace();
                EXPECT_TRUE(standsInSight(*question)) << ClientPlayer::atMiddleOf(q.path);
                const size_t pagesOpened = guard.urlOpener().opened().size();
                if (byKey)
                    player.press(enterKey);
                else
                    EXPECT_TRUE(player.click(std::string(q.path) + "/" + q.answer))
                        << ClientPlayer::atMiddleOf(std::string(q.path) + "/" + q.answer);
                EXPECT_TRUE(waitUntil([&] { return !question->isShownInTree() || question->removeOnClose; }, 60))
                    << (byKey ? "Enter" : "a click") << " did not answer it";
                if (question->isShownInTree() && !question->removeOnClose)
                    question->close();
                ASSERT_TRUE(player.passes(5));
                if (std::string(q.path) == "browserDlg") {
                    EXPECT_EQ(guard.urlOpener().opened().size(), pagesOpened + 1) << "the page was not opened";
                }
                ASSERT_TRUE(messages().empty()) << messages().front();
                EXPECT_TRUE(behind->isShownInTree()) << "the window behind the question went";
            }
        }
    }

    const std::shared_ptr<Window> exitQuestion = asked(questions[2]);
    ASSERT_TRUE(exitQuestion) << trace();
    EXPECT_TRUE(standsInSight(*exitQuestion)) << ClientPlayer::atMiddleOf("okCancelMessageDialog");
    player.press(enterKey);
    EXPECT_FALSE(player.passes(5)) << "Enter did not end the program";
}

// A surrender asked with the global chat open over the game: the question stands above the chat,
// its Cancel answers a click and sends nothing, and asked again Enter sends the surrender.
TEST_F(OnlinePlayThroughTest, TheSurrenderQuestionStandsAboveTheChatOpenOverTheGame)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    LocalGameStates states;
    ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
    ASSERT_NO_FATAL_FAILURE(joinOnTurnTwo(states));
    ASSERT_TRUE(player.click("taskbarPanel/taskbar/globalChat")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([] { return newestShown<ImChatControl>() != nullptr; }, 60)) << trace();
    ASSERT_TRUE(player.passes(3));
    const auto ask = [&] {
        return player.click("gameUi/orderMenu/surrender") &&
               waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 30) && player.passes(2);
    };
    ASSERT_TRUE(ask()) << ClientPlayer::under();
    EXPECT_TRUE(standsInSight(*ClientPlayer::find("okCancelMessageDialog")))
        << ClientPlayer::atMiddleOf("okCancelMessageDialog");
    ASSERT_TRUE(player.click("okCancelMessageDialog/cancel")) << ClientPlayer::atMiddleOf("okCancelMessageDialog/cancel");
    ASSERT_TRUE(waitUntil([] { return messages().empty(); }, 30));
    ASSERT_TRUE(player.passes(5));
    EXPECT_EQ(served("Surrender"), 0u);

    ASSERT_TRUE(ask()) << ClientPlayer::under();
    EXPECT_TRUE(standsInSight(*ClientPlayer::find("okCancelMessageDialog")));
    player.press(enterKey);
    EXPECT_TRUE(waitUntil([&] { return served("Surrender") == 1; }, 60)) << "Enter sent nothing\n" << trace();
    EXPECT_TRUE(newestShown<ImChatControl>() != nullptr) << "the chat went";
}

// While the connection is down the reconnection dialog stands low on the screen: clear of the
// play-online page's line that says why its searches are off, and in front of every window the
// player opens meanwhile (the pack store, the deck manager, the options), its Quit in reach; a
// question too large to stand clear of it is not covered by it where the player answers it.
TEST_F(OnlinePlayThroughTest, TheReconnectionDialogStandsClearWhileTheConnectionIsDown)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_TRUE(player.click("home/menu/playOnlineBtn")) << ClientPlayer::under();
    ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("home/pages/playOnline"); }, 60)) << trace();
    server.dropLogins(true);
    server->post([](GameSession& session) { session.drop(); });
    ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("reconnectDlg/quit"); })) << trace();
    ASSERT_TRUE(waitUntil([] { return ClientPlayer::text("playOnline/title") == LocalFault::notConnectedText; }, 60))
        << ClientPlayer::text("playOnline/title");
    ASSERT_TRUE(player.passes(3));
    const auto dialog = ClientPlayer::find("reconnectDlg");
    const auto quit = ClientPlayer::find("reconnectDlg/quit");
    const auto page = ClientPlayer::find("home/pages/playOnline");
    const auto line = ClientPlayer::find("playOnline/title");
    const auto meet = [](const platform::Rect& a, const platform::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    EXPECT_FALSE(meet(dialog->absoluteRect, line->absoluteRect)) << "the dialog covers the page's line";
    const platform::Rect& l = line->absoluteRect;
    for (int x = l.left + 4; x < l.right - 4; x += 24)
        EXPECT_TRUE(ClientPlayer::windowOrPartAt(x, (l.top + l.bottom) / 2, *page)) << "at " << x;

    struct Opened {
        const char* name;
        const char* button; // opens it
        const char* path;
        const char* close;
    };
    const Opened opened[] = {
        {"the pack store", "home/buyPacksBtn", "buyPacks", "buyPacks/close"},
        {"the deck manager", "home/decksBtn", "deckManager", "deckManager/cancel"},
        {"the options", "taskbarPanel/taskbar/options", "optionsDlg", nullptr},
    };
    for (const Opened& o : opened) {
        SCOPED_TRACE(o.name);
        ASSERT_TRUE(player.click(o.button)) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([&] { return ClientPlayer::isShown(o.path); }, 60)) << trace();
        ASSERT_TRUE(player.passes(3));
        const auto window = ClientPlayer::find(o.path);
        // Nothing opened meanwhile covers any of it.
        const platform::Rect& d = dialog->absoluteRect;
        for (int y = d.top + 2; y < d.bottom; y += 16)
            for (int x = d.left + 2; x < d.right; x += 32)
                EXPECT_TRUE(ClientPlayer::windowOrPartAt(x, y, *dialog)) << "covered at " << x << ", " << y;
        EXPECT_TRUE(standsInSight(*quit)) << ClientPlayer::atMiddleOf("reconnectDlg/quit");
        if (window->wantsModal) {
            EXPECT_TRUE(standsInSight(*window)) << ClientPlayer::atMiddleOf(o.path);
        }
        if (o.close) {
            EXPECT_TRUE(player.click(o.close)) << ClientPlayer::atMiddleOf(o.close);
            EXPECT_TRUE(waitUntil([&] { return !window->isShownInTree() || window->removeOnClose; }, 60));
        }
        ASSERT_TRUE(player.passes(3));
    }
    EXPECT_TRUE(ClientPlayer::isShown("reconnectDlg"));
    server.dropLogins(false);
    EXPECT_TRUE(waitUntil([] { return !ClientPlayer::isShown("reconnectDlg"); }, 1500)) << trace();
}

// A surrender written, then its answer lost: the connection dropped after the server received it,
// or its time ran out. It is never said as failed: a box says the answer did not come, and once the
// session is back (renewed by the client after a time-out) the server's list of the player's games
// tells whether it took it, which is said. The server received one surrender.
TEST_F(OnlinePlayThroughTest, ALostSurrenderIsSaidAsLostAndSettledByThePlayersGames)
{
    const std::string what = "Surrendering Duel at dawn";
    struct Row {
        const char* how;
        bool dropped;
        bool taken;
    };
    const Row rows[] = {
        {"the connection dropped, the server took it", true, true},
        {"the connection dropped, the server did not take it", true, false},
        {"its time ran out, the server took it", false, true},
        {"its time ran out, the server did not take it", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        server.listTheGame(true);
        ASSERT_NO_FATAL_FAILURE(startLoggedIn());
        LocalGameStates states;
        ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, 3)) << trace();
        ASSERT_NO_FATAL_FAILURE(joinOnTurnTwo(states));
        ASSERT_TRUE(player.passes(5));
        const size_t before = served("Surrender");
        server.hold("Surrender");
        ASSERT_TRUE(openGameMenu()) << ClientPlayer::under();
        ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10));
        ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::under();
        ASSERT_TRUE(waitUntil([&] { return served("Surrender") == before + 1; }, 120)) << trace();
        // What the server did, as its list of the player's games shows it from now on.
        server.listTheGame(!r.taken);

        if (r.dropped) {
            server->post([](GameSession& session) { session.drop(); });
        } else {
            // The call's time-out passes on the clock, a second a frame.
            for (int i = 0; i < 15 && messages().empty(); ++i)
                ASSERT_TRUE(player.pass(1000000));
        }
        // Every box said meanwhile, in order: the answer that did not come, then the server's word
        // in its place.
        const std::string settled = LostAnswers::settledText(what, r.taken);
        std::vector<std::string> said;
        ASSERT_TRUE(waitUntil([&] {
            for (const std::string& text : messages())
                if (std::find(said.begin(), said.end(), text) == said.end())
                    said.push_back(text);
            return messages() == std::vector<std::string>{settled};
        }, 3000)) << testing::PrintToString(said) << "\n" << trace();
        EXPECT_EQ(said, (std::vector<std::string>{LostAnswers::lostText(what), settled}));
        ASSERT_TRUE(player.passes(20));
        EXPECT_EQ(served("Surrender"), before + 1) << "the surrender reached the server twice";
        server.release("Surrender");
    }
}

} // namespace
} // namespace vx::test
