/*
 * Plays one game turn through a real client connection to a test server on localhost, from login
 * to fetching the next turn's state. The server side is a function that answers each request by
 * method name and adds the pushes that would follow from it. On the client side, one
 * LoggingReceiver takes both replies and pushes, so its log holds a single sequence. The test
 * sends a call, pumps the conductor until the log has grown to the expected length, and only then
 * sends the next. At the end it compares the log, the requests the server saw and the captured
 * output.
 */
#include "tessera/ConductorTesting.h"
#include "tessera/rpcs/GetPlayerGameStateRpc.h"
#include "tessera/rpcs/JoinChatRpc.h"
#include "tessera/rpcs/LoggingReceiver.h"
#include "tessera/rpcs/LoginRpc.h"
#include "tessera/rpcs/OrdersSubmittedPush.h"
#include "tessera/rpcs/ReceiveChatPush.h"
#include "tessera/rpcs/ReplyDocuments.h"
#include "tessera/rpcs/SendChatRpc.h"
#include "support/SubmitOrdersTestKey.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "tessera/rpcs/SubscribeToGameRpc.h"
#include "tessera/rpcs/TurnProcessingCompletedPush.h"
#include "tessera/rpcs/TurnProcessingStartedPush.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using namespace vx::test::wire;

namespace {

using Strings = std::vector<std::string>;

// Used by both the server's answers and the client's calls. The expected log spells it out as 900,
// so the two must be changed together.
constexpr int gameId = 900;
// Searched for in the trace at the end, so it has to be a string that can't turn up there by
// chance.
const std::string password = "Corr3ct-Horse";

// Accepts turn 1 or 2 only, because it reads views at turn - 1 and at turn. Turn 1 has the empty
// entry as its previous state; turn 2 has view 1 as previous and view 2 as current.
std::string gameState(int turn)
{
    // "view 1" and so on, as base64.
    const std::string views[] = {"", "dmlldyAx", "dmlldyAy"};
    // The values vary with the turn so that the two fetches can be told apart: the end time is
    // 1000 or 2000, and submitted is true only for turn 2.
    return response(
        st({{"turnNumber", i(turn)}, {"previousState", bytes(views[turn - 1])}, {"playback", bytes("cGxheQ==")},
            {"gameState", bytes(views[turn])}, {"endOfTurnTime", i(1000 * turn)}, {"inOverclock", b(false)},
            {"overclocks", arr({st({{"playerId", i(5)}, {"overclock", i(30)}, {"submitted", b(turn == 2)}})})}}));
}

// A push answers no request, so its frame carries the id 0.
void sendPush(GameSession& session, const std::string& name, const std::string& value)
{
    session.sendRaw(GameSession::frame("push", 0, push(name, value)));
}

// The game server of one player in one game: it knows Ann, echoes her chat and processes her turn.
void playOneTurn(GameSession& session, const GameRequest& request, int& statesServed)
{
    const std::string ok = response(i(0));
    if (request.method == "Login") {
        session.respondBody(request.reqid,
            response(st({{"playerId", i(5)}, {"superUser", b(false)}, {"rank", i(3)}, {"username", s("Ann")},
                {"globalChatRoomId", i(1)}, {"myTournaments", arr({})},
                {"myGames", arr({st({{"gameId", i(gameId)}, {"turnNumber", i(1)}})})}, {"webSessionKey", s("web-key")},
                {"bootCampMapId", i(9)}})));
    } else if (request.method == "JoinChat") {
        // Sends back the value it received, so the room number in the log proves that the argument
        // made the round trip.
        session.respondValue(request.reqid, request.value);
    } else if (request.method == "SendChat") {
        // The reply goes out before the push, and the expected log relies on this order:
        // onSendChat, then onReceiveChat.
        session.respondBody(request.reqid, ok);
        sendPush(session, "ReceiveChat",
            st({{"playerId", i(5)}, {"roomId", i(1)}, {"target", s("all")}, {"message", bytes("aGVsbG8=")}}));
    } else if (request.method == "SubscribeToGame") {
        session.respondValue(request.reqid, 1);
    } else if (request.method == "GetPlayerGameState") {
        // Depends only on the number of fetches: the first gets turn 1, every later one turn 2,
        // which also keeps the argument within the range of gameState.
        session.respondBody(request.reqid, gameState(++statesServed == 1 ? 1 : 2));
    } else if (request.method == "SubmitOrders") {
        // One reply and three pushes, which is why the test waits for four more log lines after
        // submitting orders.
        session.respondBody(request.reqid, ok);
        sendPush(session, "OrdersSubmitted",
            st({{"gameId", i(gameId)}, {"playerId", i(5)}, {"turn", i(1)}, {"overclockStopped", b(false)},
                {"overclockRemaining", i(0)}}));
        sendPush(session, "TurnProcessingStarted", i(gameId));
        sendPush(session, "TurnProcessingCompleted", st({{"gameId", i(gameId)}, {"error", b(false)}}));
    } else {
        // A call outside the script gets a fault that names it.
        session.fault(request.reqid, 99, "unexpected " + request.method);
    }
}

// Takes what the test writes to standard output, and gives it back even when the test stops early.
class StdoutCapture {
public:
    // GoogleTest allows only one capture of standard output at a time, so each one started here
    // has to be ended.
    StdoutCapture() { testing::internal::CaptureStdout(); }
    ~StdoutCapture()
    {
        // Covers a test that a failed ASSERT leaves before take() was called. After take() the
        // capture is already over and must not be ended twice.
        if (!taken_)
            testing::internal::GetCapturedStdout();
    }
    // Ends the capture, so it may be called only once; later output goes to the real standard
    // output again.
    std::string take()
    {
        taken_ = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool taken_ = false;
};

} // namespace

TEST(EndToEndTest, LogInChatFetchTheStateSubmitOrdersAndFollowTheTurn)
{
    // Declared first and therefore destroyed last. Its debug output is read near the end of the
    // test.
    PlatformGuard guard;
    SharedClock::install();
    const ServerCertificates& certificates = ServerCertificates::shared();
    TestGameServer::Options options;
    options.credential = &certificates.server;
    // The counter lives in the lambda, which must be mutable because playOneTurn increments it
    // through a reference.
    options.onRequest = [served = 0](GameSession& session, const GameRequest& request) mutable {
        playOneTurn(session, request, served);
    };
    TestGameServer server(std::move(options));

    auto conductor = std::make_shared<SocketConductor>("localhost", server.port(), TlsSettings{certificates.caFile});
    PushDropSink::install(conductor);
    auto receiver = std::make_shared<LoggingReceiver>();
    // The handlers are registered before connecting, so they are in place before any push can
    // arrive. All four share the receiver that the calls use too.
    for (const std::shared_ptr<PushRpc>& push :
        std::vector<std::shared_ptr<PushRpc>>{std::make_shared<TurnProcessingStartedPush>(receiver),
            std::make_shared<TurnProcessingCompletedPush>(receiver), std::make_shared<OrdersSubmittedPush>(receiver),
            std::make_shared<ReceiveChatPush>(receiver)})
        conductor->registerPush(push);

    // JoinChat's reply is echoed to the trace; standard output stays the player's.
    StdoutCapture output;
    ASSERT_TRUE(conductor->connect(false));
    // A true result from connect() isn't enough to go on; the state is reached while pumping, and
    // login waits for it.
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return conductor->state == TesseraConductor::stateConnected; }));

    // Each step waits for what the step before it led to, as the screens do.
    const auto sendAndWait = [&](std::shared_ptr<Rpc> call, size_t lines) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a bool.
        EXPECT_TRUE(conductor->send(std::move(call), false));
        // The count is the log's total length, not the number of new lines. SendChat takes it from
        // 2 to 4, for its reply and the push.
        return pumpUntil(*conductor, [&] { return receiver->log.size() >= lines; });
    };
    // Kept in a variable because the parsed games are read from the call object after the reply.
    auto login = std::make_shared<LoginRpc>(receiver, "ann", password, 4711, false);
    ASSERT_TRUE(sendAndWait(login, 1));
    ASSERT_TRUE(sendAndWait(std::make_shared<JoinChatRpc>(receiver, 1), 2));
    ASSERT_TRUE(sendAndWait(std::make_shared<SendChatRpc>(receiver, 1, 0, 0, "hello"), 4));
    ASSERT_TRUE(sendAndWait(std::make_shared<SubscribeToGameRpc>(receiver, gameId), 5));
    auto state = std::make_shared<GetPlayerGameStateRpc>(receiver, gameId);
    ASSERT_TRUE(sendAndWait(state, 6));
    EXPECT_EQ(state->gameState, "view 1");
    // Grows the log from 6 to 10 lines: the reply, OrdersSubmitted, and the start and end of turn
    // processing.
    ASSERT_TRUE(sendAndWait(std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), receiver, gameId, 1, "move 1 to (3,4)"), 10));
    // The completed turn is fetched as the client does after TurnProcessingCompleted.
    auto next = std::make_shared<GetPlayerGameStateRpc>(receiver, gameId);
    ASSERT_TRUE(sendAndWait(next, 11));

    // Compares the whole sequence, so a missing, repeated or reordered callback fails. In the
    // login line, #1 and #0 match the one game and the empty tournament list in the server's
    // answer.
    EXPECT_EQ(receiver->log,
        (Strings{
            "onLogin 5 [Ann] 3 false 1 #1 #0 9 [web-key]",
            "onJoinChat 1",
            "onSendChat",
            "onReceiveChat 1 5 0 [hello]",
            "onSubscribeToGame 1",
            "onGetPlayerGameState 1 [] [play] [view 1] 1000 false #1",
            "onSubmitOrders",
            "onOrdersSubmitted 5 1 false 0",
            "onTurnProcessingStarted 900",
            "onTurnProcessingCompleted 900 false",
            "onGetPlayerGameState 2 [view 1] [play] [view 2] 2000 false #1",
        }));
    EXPECT_EQ(output.take(), "");
    const std::string echoed = guard.debugOutput().text();
    // Shows that the trace really recorded replies; without this, the password's absence below
    // could simply mean an empty trace.
    EXPECT_NE(echoed.find("<value><int>1</int></value>"), std::string::npos) << echoed;
    EXPECT_EQ(echoed.find(password), std::string::npos);
    EXPECT_EQ(login->games.at(0).gameId, gameId);
    EXPECT_EQ(next->overclocks.at(5), (PlayerOverclock{true, 30}));

    Strings methods;
    for (const GameRequest& request : server.requests())
        methods.push_back(request.method);
    // The exact list also shows that no call was sent twice and that none went out beyond the
    // script.
    EXPECT_EQ(methods,
        (Strings{"Login", "JoinChat", "SendChat", "SubscribeToGame", "GetPlayerGameState", "SubmitOrders",
            "GetPlayerGameState"}));
    EXPECT_EQ(server.malformed(), 0);
    // The password went to the server and nowhere else.
    EXPECT_EQ(guard.debugOutput().text().find(password), std::string::npos);

    conductor->close();
    server.stop();
}
