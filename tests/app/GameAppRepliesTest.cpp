/*
 * Feeds the running application one server reply, fault or push at a time and checks what comes of
 * it: client state, dialogs, log lines, trace, sounds and follow-up requests. Some tests script an
 * answer on the loopback server and run frames until it has been handled; others call the
 * application's reply handlers directly, which needs no server round trip. Pushes go through
 * pushAndSettle, so the checks after it see their effects. Scripted answers have to be in place
 * before the call that makes the client ask, because the server looks them up when the request
 * arrives.
 */
#include "GameAppFixture.h"

#include "app/screens/ImChatControl.h"
#include "app/screens/OrderMenu.h"
#include "app/screens/ServerMessage.h"
#include "tessera/rpcs/PingRpc.h"
#include "ui/LogControl.h"
#include "ui/WindowCommandType.h"
#include "support/GameAppTestAccess.h"

#include <gmock/gmock.h>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The number also stands written out in expected trace lines such as "proc started for game 41",
// so a change here has to be made there too. Pushes for another game use this value plus one.
constexpr int repliesGameId = 41;

// Replies and pushes without a loaded game: the application sits in the state the test puts it in,
// with game 41 open.
class GameAppRepliesTest : public GameAppTest {
protected:
    void SetUp() override
    {
        GameAppTest::SetUp();
        startApp();
        GameContext::instance()->gameId = repliesGameId;
        // Submitted orders are expected to carry this turn number and the game id above.
        GameContext::instance()->turnNumber = 2;
    }
    // Sends the push, then a ping, and runs frames until the ping's reply is in: the push has
    // been handled by then.
    void pushAndSettle(const std::string& name, const std::string& value)
    {
        server->pushValue(name, value);
        // Counted before the ping goes out, because a test may settle several pushes and the
        // earlier pings stay in the server's list. With two pings already served, the wait is for
        // the third.
        const size_t pings = requestsOf("Ping");
        conductor->send(std::make_shared<PingRpc>(nullptr), false);
        ASSERT_TRUE(served("Ping", pings + 1));
        ASSERT_TRUE(frames([&] { return conductor->pending.empty(); }));
    }
    // Leaves the client with the fault received, since served() also waits until no request is
    // pending. The code and text given here reach the application as the server's refusal.
    void submitRefused()
    {
        fault("SubmitOrders", 17, "orders out of turn");
        GameAppTestAccess::submitOrders(*app, "orders");
        ASSERT_TRUE(served("SubmitOrders", 1));
    }
};

} // namespace

// The handler is called as if the subscription had been answered with chat room 12, and it is what
// sends the GetPlayerGameState request. The reply's turn 0 replaces the turn 2 of SetUp, and its
// empty states leave nothing to load.
TEST_F(GameAppRepliesTest, TurnZeroShowsTheWaitingPanelOnlyAndAsksNothingMore)
{
    reply("GetPlayerGameState", wire::st({{"turnNumber", wire::i(0)}, {"previousState", wire::bytes("")},
                                            {"playback", wire::bytes("")}, {"gameState", wire::bytes("")},
                                            {"endOfTurnTime", wire::i(0)}, {"inOverclock", wire::b(false)},
                                            {"overclocks", wire::arr({})}}));
    app->setClientState(ClientState::Loading);
    app->onSubscribeToGame(12);
    ASSERT_TRUE(served("GetPlayerGameState", 1));
    EXPECT_EQ(root().currentMode(), GameUiMode::AwaitingStart);
    EXPECT_EQ(GameContext::instance()->turnNumber, 0);
    EXPECT_EQ(GameContext::instance()->chatRoomId, 12);
    EXPECT_EQ(root().chatRoomId, 12);
    EXPECT_FALSE(traced("loading game state state"));
    frame();
    EXPECT_EQ(requestsOf("GetSystemTime"), 0u);
}

// The order of the two faults matters. The ordinary one comes first, while the waiting panel is
// still down and no time request has been made; after the not-started fault both checks for
// absence would fail.
TEST_F(GameAppRepliesTest, FaultOneTwentyFourWaitsForTheStartAndAsksTheTimeOtherFaultsOnlyTrace)
{
    app->setClientState(ClientState::Loading);
    app->onGetPlayerGameStateError(3, "no such game");
    EXPECT_TRUE(traced("error getting game state[3]: no such game"));
    frame();
    EXPECT_EQ(requestsOf("GetSystemTime"), 0u);
    EXPECT_NE(root().currentMode(), GameUiMode::AwaitingStart);

    app->onGetPlayerGameStateError(GameApp::gameNotStartedFault, "not started");
    EXPECT_EQ(root().currentMode(), GameUiMode::AwaitingStart);
    ASSERT_TRUE(served("GetSystemTime", 1));
}

// Covers the whole path of a refusal: the fault clears the submitted flag so the player can send
// again, puts a headline and the server's own text in the log, plays the error sound and leaves
// the turn open for editing.
TEST_F(GameAppRepliesTest, RefusedOrdersAreLoggedWithTheFaultAndSubmitComesBack)
{
    app->setClientState(ClientState::EditTurn);
    ASSERT_NE(root().orderMenu, nullptr);
    submitRefused();
    // The flag is cleared by the handling of the fault, so frames run until that shows.
    ASSERT_TRUE(frames([&] { return !root().orderMenu->submitted; }));
    EXPECT_THAT(logLines(), ElementsAre("** your orders were not accepted!", "orders out of turn"));
    EXPECT_THAT(playingSounds(), testing::Contains("error"));
    EXPECT_EQ(state(), ClientState::EditTurn);
    const auto request = server->requestsOf("SubmitOrders")[0];
    EXPECT_EQ(request.intMember(0, "gameId"), repliesGameId);
    EXPECT_EQ(request.intMember(0, "turnNumber"), 2);
}

TEST_F(GameAppRepliesTest, AcceptedOrdersReturnFromProcessingToTurnEditing)
{
    reply("SubmitOrders", wire::i(0));
    app->setClientState(ClientState::Processing);
    GameAppTestAccess::submitOrders(*app, "orders");
    // Read before another frame runs, so it shows the flag as sending set it; the accepted reply
    // clears it again below.
    EXPECT_TRUE(root().orderMenu->submitted);
    ASSERT_TRUE(frames([&] { return state() == ClientState::EditTurn; }));
    EXPECT_FALSE(root().orderMenu->submitted);
}

// The counter runs through the whole test. It has to stay at 0 for the push in the menu and the
// pushes for game 42, and then rises by one for each state in the loop.
TEST_F(GameAppRepliesTest, ProcessingStartedIsIgnoredInTheMenusAndForOtherGamesAndTracedInOddStates)
{
    int emitted = 0;
    app->turnProcessingStarted.connect([&] { ++emitted; });
    ASSERT_EQ(state(), ClientState::Menu);
    pushAndSettle("TurnProcessingStarted", wire::i(repliesGameId));
    EXPECT_EQ(state(), ClientState::Menu);
    EXPECT_EQ(emitted, 0);

    // A push for a game left without unsubscribing does not touch the open one.
    app->setClientState(ClientState::EditTurn);
    pushAndSettle("TurnProcessingStarted", wire::i(repliesGameId + 1));
    EXPECT_EQ(state(), ClientState::EditTurn);
    // The error flag makes a wrong match visible: the same push for the open game would suspend it
    // and lead back to the menu.
    pushAndSettle("TurnProcessingCompleted",
                  wire::st({{"gameId", wire::i(repliesGameId + 1)}, {"error", wire::b(true)}}));
    EXPECT_EQ(state(), ClientState::EditTurn);
    EXPECT_EQ(GameContext::instance()->gameId, repliesGameId);
    EXPECT_EQ(emitted, 0);

    for (ClientState odd : {ClientState::Start, ClientState::MissionDialogOpen, ClientState::Processing,
             ClientState::GameOver}) {
        SCOPED_TRACE(clientStateName(odd));
        // The round before ended in Processing, so going through EditTurn first gives each round
        // the same starting point, including the one that tests Processing itself.
        app->setClientState(ClientState::EditTurn);
        app->setClientState(odd);
        // The trace keeps the lines of earlier rounds, so the check is for one more than before.
        const size_t bad = tracedCount("bad state for proc started");
        pushAndSettle("TurnProcessingStarted", wire::i(repliesGameId));
        EXPECT_EQ(tracedCount("bad state for proc started"), bad + 1);
        EXPECT_EQ(state(), ClientState::Processing);
    }
    // One signal for each of the four states: an odd state is traced, but the push still takes
    // effect and moves the client to Processing.
    EXPECT_EQ(emitted, 4);
    EXPECT_TRUE(traced("proc started for game 41"));
}

// A single push has to cause the trace line, the log line, the dialog, the return to the menu and
// the unsubscribe request. The request is waited for separately because it has its own round trip
// to the server.
TEST_F(GameAppRepliesTest, ProcessingThatFailsSuspendsTheGameAndLeavesIt)
{
    app->setClientState(ClientState::Processing);
    pushAndSettle("TurnProcessingCompleted", wire::st({{"gameId", wire::i(repliesGameId)}, {"error", wire::b(true)}}));
    EXPECT_TRUE(traced("server error processing turn"));
    EXPECT_THAT(logLines(), ElementsAre("server error processing turn -- game has been suspended"));
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0]->text->text, "Error creating game");
    EXPECT_EQ(state(), ClientState::Menu);
    ASSERT_TRUE(served("UnsubscribeFromGame", 1));
    EXPECT_EQ(server->requestsOf("UnsubscribeFromGame")[0].intParam(0), repliesGameId);
}

TEST_F(GameAppRepliesTest, AnotherPlayersOrdersOnlyMarkHim)
{
    app->setClientState(ClientState::EditTurn);
    // Bob's push comes first, because Ann's own sets the ordersSubmitted flag and the prompt that
    // must still be absent here.
    pushAndSettle("OrdersSubmitted", wire::st({{"gameId", wire::i(repliesGameId)}, {"playerId", wire::i(rival)},
                                                {"turn", wire::i(2)}, {"overclockStopped", wire::b(false)},
                                                {"overclockRemaining", wire::i(0)}}));
    EXPECT_THAT(playingSounds(), testing::Contains("ordersSubmitted"));
    EXPECT_FALSE(app->ordersSubmitted);
    EXPECT_THAT(root().prompts, IsEmpty());
    // The event text may not exist yet; an empty string then stands in, so both no text and a
    // different text pass.
    EXPECT_NE(root().gameEventText ? root().gameEventText->text : "", "Orders Accepted");

    pushAndSettle("OrdersSubmitted", wire::st({{"gameId", wire::i(repliesGameId)}, {"playerId", wire::i(me)},
                                                {"turn", wire::i(2)}, {"overclockStopped", wire::b(false)},
                                                {"overclockRemaining", wire::i(0)}}));
    EXPECT_TRUE(app->ordersSubmitted);
    EXPECT_THAT(root().prompts, ElementsAre("Orders Submitted&waiting for other players to submit orders"));
}

// The details arrive with an empty publisher list, so the replay ends before a game state is
// requested. The client goes from Loading back to the menu and replay mode stays off.
TEST_F(GameAppRepliesTest, AReplayWithoutPublishersIsExplainedAndLeft)
{
    reply("GetGameDetails", wire::st({{"players", wire::arr({})}, {"sealedDeck", wire::b(false)},
                                         {"currentTurn", wire::i(4)}, {"publishers", wire::arr({})},
                                         {"minTeams", wire::i(2)}}));
    app->viewPlayback(me, repliesGameId, 3);
    EXPECT_EQ(state(), ClientState::Loading);
    ASSERT_TRUE(served("GetGameDetails", 1));
    ASSERT_TRUE(frames([&] { return state() == ClientState::Menu; }));
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0]->text->text, "no players have published this replay");
    // The fixture had set this to Ann's id, so 0 shows that the replay attempt reset it.
    EXPECT_EQ(ClientSession::instance()->viewedPlayerId, 0u);
    EXPECT_EQ(requestsOf("DebugPlayerGameState"), 0u);
    EXPECT_FALSE(app->replayMode);
}

// The replay is asked for as Ann, but the details name Bob as the one player and publisher, so the
// state is requested for player 0. The other details are expected in the game context and the
// replay screen.
TEST_F(GameAppRepliesTest, AReplayShowsThePublishedPerspectiveOrPlayerZero)
{
    reply("GetGameDetails", wire::st({{"players", wire::arr({wire::st({{"playerId", wire::i(rival)},
                                                                {"name", wire::s("Bob")}, {"rank", wire::i(4)}})})},
                                         {"sealedDeck", wire::b(true)}, {"currentTurn", wire::i(4)},
                                         {"publishers", wire::arr({wire::i(rival)})}, {"minTeams", wire::i(2)}}));
    answer("DebugPlayerGameState", [](GameSession&, const GameRequest&) {}); // the state is not needed
    app->viewPlayback(me, repliesGameId, 3);
    // Waits on the request count instead of served(), because the scripted answer sends no reply:
    // the request stays pending and served() would run to its limit.
    ASSERT_TRUE(frames([&] { return requestsOf("DebugPlayerGameState") == 1; }));
    const GameRequest debug = server->requestsOf("DebugPlayerGameState")[0];
    // The default of -1 tells a missing member from a real 0.
    EXPECT_EQ(debug.intMember(0, "playerId", -1), 0); // Ann is not among the players
    EXPECT_EQ(debug.intMember(0, "gameId"), repliesGameId);
    EXPECT_EQ(debug.intMember(0, "turn"), 3);
    EXPECT_TRUE(root().replayMode);
    EXPECT_TRUE(GameContext::instance()->sealedDeck);
    EXPECT_EQ(GameContext::instance()->publishers, std::vector<int32_t>{rival});
    // The turn count comes from currentTurn in the details, 4, not from the turn 3 that was asked
    // for.
    EXPECT_EQ(root().replayGame->turnCount, 4);
    EXPECT_TRUE(traced("viewing playback of game 41"));
}

TEST_F(GameAppRepliesTest, AReplayWhoseStateCannotBeReadIsLeftAndSaid)
{
    reply("GetGameDetails", wire::st({{"players", wire::arr({wire::st({{"playerId", wire::i(rival)},
                                                                {"name", wire::s("Bob")}, {"rank", wire::i(4)}})})},
                                         {"sealedDeck", wire::b(false)}, {"currentTurn", wire::i(4)},
                                         {"publishers", wire::arr({wire::i(rival)})}, {"minTeams", wire::i(2)}}));
    // A string where the turn number should be an integer makes the whole reply unreadable.
    reply("DebugPlayerGameState", wire::st({{"turnNumber", wire::s("three")}}));
    app->viewPlayback(me, repliesGameId, 3);
    // Both conditions are needed: the menu state alone could also come from leaving before the
    // state was requested, as happens without publishers.
    ASSERT_TRUE(frames([&] { return requestsOf("DebugPlayerGameState") == 1 && state() == ClientState::Menu; }))
        << trace();
    EXPECT_TRUE(traced("debugplayergamestate failed: unreadable reply")) << trace();
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0]->text->text, GameApp::gameNotLoadedText);
    EXPECT_FALSE(app->replayMode);
}

// With build 388, pings of 388 and 387 offer nothing and 389 does. A client whose own build number
// is 0 makes no offer even for 500.
TEST_F(GameAppRepliesTest, ANewerServerBuildOffersARestartOnceWhileShownAndConfirmingQuits)
{
    app->buildNumber = 388;
    app->onPing(388);
    app->onPing(389 - 2);
    EXPECT_TRUE(dialogs().empty());
    app->buildNumber = 0;
    app->onPing(500);
    EXPECT_TRUE(dialogs().empty());

    app->buildNumber = 388;
    app->onPing(389);
    windows.settle();
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0]->text->text, "Vantorix must be restarted for update - exit game?");
    // The dialog from the first ping is still open, so the count must stay at 1.
    app->onPing(389);
    windows.settle();
    EXPECT_EQ(dialogs().size(), 1u);

    dialogs()[0]->onCommand(WindowCommandType::click, "ok");
    // A false return from update is how the confirmed restart ends the application.
    EXPECT_FALSE(app->update(0.016f));
}

TEST_F(GameAppRepliesTest, TheServersTimeSetsTheOffsetAndFaultsAreTraced)
{
    // The manual clock's wall time is 1700000000 s and on.
    const int64_t local = clock().wallClock().seconds;
    // The offset is local time minus server time, so a server 25 s behind gives +25.
    app->onGetSystemTime(local - 25);
    EXPECT_EQ(app->serverTimeOffset, 25);
    EXPECT_TRUE(traced("server time offset 25"));
    app->onGetSystemTimeError(1, "x");
    app->onUnsubscribeFromGameError(2, "gone");
    app->onSendChatError(3, "muted");
    app->onLoginError(4, "refused");
    EXPECT_TRUE(traced("error getting system time"));
    EXPECT_TRUE(traced("unable to unsubscribe from game [2]: gone"));
    EXPECT_TRUE(traced("error sending chat [3]: muted"));
    // The login fault goes to the game log. The exact match also shows that the other three faults
    // leave no line there.
    EXPECT_THAT(logLines(), ElementsAre("login failed"));
}

// The warnings depend on the whole seconds left, which the test sets through the end of the turn
// and the manual clock. With an offset of 0, server time and local time are the same.
TEST_F(GameAppRepliesTest, ClocksWarnAtThirtyAndTenSecondsOnly)
{
    app->setClientState(ClientState::EditTurn);
    const int64_t now = clock().wallClock().seconds;
    app->serverTimeOffset = 0;
    app->turnClock.serverEndOfTurn = now + 31;
    frame();
    EXPECT_EQ(root().goldClock->remaining->text, "00:00:31");
    clock().advanceMs(2000); // 31 -> 29: no warning
    frame();
    EXPECT_EQ(root().goldClock->remaining->text, "00:00:29");
    EXPECT_FALSE(traced("30 second warning"));

    // The clock already stands at now + 2, so exactly 30 s remain.
    app->turnClock.serverEndOfTurn = now + 2 + 30;
    frame();
    // A second frame within the same second must not repeat the warning.
    frame();
    EXPECT_EQ(tracedCount("30 second warning"), 1u);
    EXPECT_THAT(playingSounds(), testing::Contains("thirtySecondsDialog"));

    // 30 s less 20 s leaves 10, where the looping tick starts.
    clock().advanceMs(20000);
    frame();
    EXPECT_THAT(playingSounds(), testing::Contains("tenSecondsClock loop"));
    EXPECT_NE(app->tenSecondsClockSound, 0u);
    // Submitting stops the ticking.
    GameAppTestAccess::submitOrders(*app, "orders");
    // A value of 0 means no ticking sound is held.
    EXPECT_EQ(app->tenSecondsClockSound, 0u);
    ASSERT_TRUE(served("SubmitOrders", 1));
    EXPECT_THAT(playingSounds(), testing::Not(testing::Contains("tenSecondsClock loop")));

    // Turn 0 and accepted orders count down silently; the menus not at all.
    app->setClientState(ClientState::Menu);
    // Keeps the text last shown, so that after another second in the menu an unchanged clock can
    // be recognised.
    const std::string shown = root().goldClock->remaining->text;
    clock().advanceMs(1000);
    frame();
    EXPECT_EQ(root().goldClock->remaining->text, shown);
}

// The window definition and the current task bar have to be in place before the push, since
// handling it opens the room's window as a task there. Room 88 must then turn up in the JoinChat
// request, the chat view and later the LeaveChat request.
TEST_F(GameAppRepliesTest, AddedToAChatTheRoomOpensOnTheTaskBarAndIsJoined)
{
    windows.data.write("definitions/ui/taskbar/imchat.bp2",
        "A0\nobject ImChatControl { name = \"imchat\"; children = array { object LogControl { name = \"chat\"; } } }\n");
    auto bar = std::make_shared<TaskBar>();
    TaskBar::current() = bar;
    pushAndSettle("AddedToChat", wire::i(88));
    ASSERT_TRUE(served("JoinChat", 1));
    EXPECT_EQ(server->requestsOf("JoinChat")[0].intParam(0), 88);
    ASSERT_EQ(bar->tasks.size(), 1u);
    EXPECT_EQ(bar->tasks[0]->getText(), "chat");
    auto window = std::dynamic_pointer_cast<ImChatControl>(bar->tasks[0]->getWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->joined);
    EXPECT_EQ(window->layer, WindowLayer::system);
    ASSERT_NE(window->chatView(), nullptr);
    EXPECT_EQ(window->chatView()->roomId(), 88);

    // "kill" leaves the room once; the window's end sends nothing more.
    ChatDispatcher::setInstance(std::make_shared<ChatDispatcher>(conductor));
    window->onCommand(WindowCommandType::click, "kill");
    window->onCommand(WindowCommandType::click, "kill");
    ASSERT_TRUE(served("LeaveChat", 1));
    EXPECT_EQ(server->requestsOf("LeaveChat")[0].intParam(0), 88);
    EXPECT_FALSE(window->joined);
}

TEST_F(GameAppRepliesTest, OverclockStartsTheRunningClocks)
{
    app->setClientState(ClientState::EditTurn);
    pushAndSettle("OverclockStarted", wire::i(repliesGameId));
    EXPECT_TRUE(app->inOverclock);
    // Exact equality holds because the frames run while settling pass no time on the manual clock.
    EXPECT_EQ(app->overclockStart, clock().wallClock().seconds);
}

TEST_F(GameAppRepliesTest, AServerMessageIsShownInItsWindow)
{
    pushAndSettle("ServerMessage", wire::st({{"type", wire::i(2)}, {"message", wire::s("The server restarts at noon")}}));
    const auto shown = windows.shown<ServerMessage>();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(shown[0]->message, nullptr);
    EXPECT_EQ(shown[0]->message->text, "The server restarts at noon");
}
