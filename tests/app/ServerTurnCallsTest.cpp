#include "app/ServerTurnCalls.h"

#include "tessera/ConductorTesting.h"
#include "tessera/FaultResponse.h"
#include "tessera/LocalAnswers.h"
#include "tessera/rpcs/ReplyDocuments.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using namespace vx::test::wire;

namespace {

using Status = TurnServerCalls::Status;
using Decks = std::vector<std::vector<std::string>>;
using Strings = std::vector<std::string>;

constexpr int32_t gameId = 900;
constexpr int32_t mapId = 12;
constexpr uint32_t ann = 5;
constexpr uint32_t computer = 0x7FFFFFD0;
const std::string mapText = "hexmap 12\nrow 0 1 1\n";

// How the test game server answers the turn's calls.
enum class Answer { Values, Fault, Unreadable, Drop, TimeOut };

// Well-formed replies of the four calls, faults, replies the calls cannot read (each lacks what its
// call requires), a dropped connection, or silence until the client's clock has run out.
void answerTurnCall(GameSession& session, const GameRequest& request, Answer answer, SharedClock& clock)
{
    const std::string& method = request.method;
    switch (answer) {
    case Answer::Values:
        if (method == "GetPlayerDecks")
            session.respondBody(request.reqid,
                response(arr({st({{"name", s("Rush")}, {"cards", arr({s("scout"), s(""), s("airlift")})}}),
                    st({{"name", s("Wall")}, {"cards", arr({s("heal")})}})})));
        else if (method == "GiveAchievement")
            session.respondBody(
                request.reqid, response(st({{"awarded", b(true)}, {"promoted", b(true)}, {"newRank", i(7)}})));
        else if (method == "GetMap")
            session.respondBody(request.reqid, response(st({{"data", bytes("aGV4bWFwIDEyCnJvdyAwIDEgMQo=")}})));
        else if (method == "GiveGameXp")
            session.respondBody(request.reqid,
                response(arr({st({{"playerId", i(static_cast<int>(ann))}, {"newRank", i(4)}}),
                    st({{"playerId", i(static_cast<int>(computer))}, {"newRank", i(2)}})})));
        else
            session.fault(request.reqid, 99, "unexpected " + method);
        break;
    case Answer::Fault:
        session.fault(request.reqid, 100 + static_cast<int>(method.size()), "refused " + method);
        break;
    case Answer::Unreadable:
        if (method == "GetPlayerDecks") // the second deck has no card list
            session.respondBody(request.reqid,
                response(arr({st({{"name", s("Rush")}, {"cards", arr({s("scout")})}}), st({{"name", s("Wall")}})})));
        else if (method == "GiveAchievement") // the new rank is missing
            session.respondBody(request.reqid, response(st({{"awarded", b(true)}, {"promoted", b(true)}})));
        else if (method == "GetMap") // the data is text, not bytes
            session.respondBody(request.reqid, response(st({{"data", s("hexmap")}})));
        else // no document at all
            session.respondBody(request.reqid, "rank changes follow");
        break;
    case Answer::Drop:
        session.drop();
        break;
    case Answer::TimeOut:
        // Eleven seconds pass on the client's clock; an unregistered push wakes its waiting read.
        clock.advanceMs(11000);
        session.push("Wake", 0);
        break;
    }
}

// What one call gave back, whichever call it was.
struct Outcome {
    Status status = Status::Answered;
    TurnServerCalls::Fault fault;
    bool outputTouched = false;
};

// The four calls as one table. Their outputs start with a marker that a call which fails must
// leave alone.
struct TurnCall {
    std::string method;
    std::function<Outcome(TurnServerCalls&)> make;
};

std::vector<TurnCall> turnCalls()
{
    return {
        {"GetPlayerDecks",
            [](TurnServerCalls& calls) {
                Decks decks{{"marker"}};
                Outcome out;
                out.status = calls.getPlayerDecks(ann, decks) ? Status::Answered : Status::Fault;
                out.outputTouched = decks != Decks{{"marker"}};
                return out;
            }},
        {"GiveAchievement",
            [](TurnServerCalls& calls) {
                TurnServerCalls::AwardReply reply{false, false, -1};
                Outcome out;
                out.status = calls.giveAchievement(ann, "firstBlood", reply, out.fault);
                out.outputTouched = reply.newRank != -1 || reply.awarded || reply.promoted;
                return out;
            }},
        {"GetMap",
            [](TurnServerCalls& calls) {
                std::string data = "marker";
                Outcome out;
                out.status = calls.getMap(mapId, data, out.fault);
                out.outputTouched = data != "marker";
                return out;
            }},
        {"GiveGameXp",
            [](TurnServerCalls& calls) {
                TurnServerCalls::RankChanges changes{{1u, -1}};
                Outcome out;
                out.status = calls.giveGameXp(gameId, 2, changes, out.fault);
                out.outputTouched = changes != TurnServerCalls::RankChanges{{1u, -1}};
                return out;
            }},
    };
}

// An offline game's side of the calls that answer themselves: only the decks matter here.
class DecksOnlyLocalAnswers : public LocalAnswers {
public:
    bool getPlayerGameState(int&, std::string&, std::string&, std::string&) override { return false; }
    std::vector<GamePlayerRecord> getGameDetails() override { return {}; }
    bool submitOrders(const std::string&) override { return false; }
    std::vector<DeckRecord> playerDecks() override { return {{"Local", {"summon", "", "buff"}}}; }
};

class ServerTurnCallsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        LocalAnswers::install(nullptr);
        if (conductor)
            conductor->close();
        if (server)
            server->stop();
    }

    void startServer()
    {
        TestGameServer::Options options;
        options.credential = &certificates.server;
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            answerTurnCall(session, request, answer.load(), clock);
        };
        server = std::make_unique<TestGameServer>(std::move(options));
        conductor = makeConductor();
        calls = std::make_unique<ServerTurnCalls>(conductor);
    }

    std::shared_ptr<SocketConductor> makeConductor() const
    {
        return std::make_shared<SocketConductor>("localhost", server->port(), TlsSettings{certificates.caFile});
    }

    Strings methodsReceived() const
    {
        Strings methods;
        for (const GameRequest& request : server->requests())
            methods.push_back(request.method);
        return methods;
    }

    PlatformGuard guard;
    SharedClock& clock = SharedClock::install();
    const ServerCertificates& certificates = ServerCertificates::shared();
    std::atomic<Answer> answer{Answer::Values};
    std::unique_ptr<TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;
    std::unique_ptr<ServerTurnCalls> calls;
};

} // namespace

TEST_F(ServerTurnCallsTest, AnsweredCallsGiveTheServersValues)
{
    startServer();
    ASSERT_TRUE(connectByUpdates(*conductor));

    Decks decks{{"stale"}};
    ASSERT_TRUE(calls->getPlayerDecks(ann, decks));
    // Empty codes keep their slot.
    EXPECT_EQ(decks, (Decks{{"scout", "", "airlift"}, {"heal"}}));

    TurnServerCalls::AwardReply reply;
    TurnServerCalls::Fault fault{-1, "untouched"};
    ASSERT_EQ(calls->giveAchievement(ann, "firstBlood", reply, fault), Status::Answered);
    EXPECT_TRUE(reply.awarded);
    EXPECT_TRUE(reply.promoted);
    EXPECT_EQ(reply.newRank, 7);

    std::string data;
    ASSERT_EQ(calls->getMap(mapId, data, fault), Status::Answered);
    EXPECT_EQ(data, mapText);

    TurnServerCalls::RankChanges changes{{1u, 1}};
    ASSERT_EQ(calls->giveGameXp(gameId, 2, changes, fault), Status::Answered);
    EXPECT_EQ(changes, (TurnServerCalls::RankChanges{{ann, 4}, {computer, 2}}));
    EXPECT_EQ(fault.code, -1);
    EXPECT_EQ(fault.text, "untouched");

    // Each call went out once, with its first parameter, in the order made.
    const std::vector<GameRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(methodsReceived(), (Strings{"GetPlayerDecks", "GiveAchievement", "GetMap", "GiveGameXp"}));
    EXPECT_EQ(requests[0].value, static_cast<int>(ann));
    EXPECT_EQ(requests[1].value, static_cast<int>(ann));
    EXPECT_EQ(requests[2].value, mapId);
    EXPECT_EQ(requests[3].value, gameId);
    EXPECT_EQ(server->malformed(), 0);
    EXPECT_TRUE(conductor->pending.empty());
}

TEST_F(ServerTurnCallsTest, FaultsAndRepliesThatCannotBeReadAreFaultsAndLeaveTheOutputAlone)
{
    startServer();
    ASSERT_TRUE(connectByUpdates(*conductor));
    for (const TurnCall& call : turnCalls()) {
        SCOPED_TRACE(call.method);

        answer = Answer::Fault;
        Outcome out = call.make(*calls);
        EXPECT_EQ(out.status, Status::Fault);
        EXPECT_FALSE(out.outputTouched);
        if (call.method != "GetPlayerDecks") { // that call only says whether it failed
            EXPECT_EQ(out.fault.code, 100 + static_cast<int>(call.method.size()));
            EXPECT_EQ(out.fault.text, "refused " + call.method);
        }

        // A reply the call cannot read is no answer, even though the connection delivered it.
        answer = Answer::Unreadable;
        out = call.make(*calls);
        EXPECT_EQ(out.status, Status::Fault);
        EXPECT_FALSE(out.outputTouched);
        if (call.method != "GetPlayerDecks") {
            EXPECT_EQ(out.fault.code, ServerTurnCalls::unreadableReplyCode);
            EXPECT_EQ(out.fault.text, ServerTurnCalls::unreadableReplyText);
        }
    }
    EXPECT_EQ(server->requestCount(), 8u);
    // The connection survives faults and unreadable replies.
    EXPECT_EQ(conductor->state, TesseraConductor::stateConnected);
}

TEST_F(ServerTurnCallsTest, ACallThatTimesOutIsAFaultWithTheTimeOutsCode)
{
    startServer();
    ASSERT_TRUE(connectByUpdates(*conductor));
    answer = Answer::TimeOut;
    TurnServerCalls::RankChanges changes;
    TurnServerCalls::Fault fault;
    EXPECT_EQ(calls->giveGameXp(gameId, 1, changes, fault), Status::Fault);
    EXPECT_EQ(fault.code, LocalFault::answerLost);
    EXPECT_EQ(fault.text, LocalFault::answerLostText);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ServerTurnCallsTest, WithoutAUsableConnectionEveryCallFailsAtOnce)
{
    startServer();
    const auto everyCallFailsToSend = [&](TurnServerCalls& on) {
        for (const TurnCall& call : turnCalls()) {
            SCOPED_TRACE(call.method);
            const Outcome out = call.make(on);
            // The decks call has no status of its own: false is all it says.
            EXPECT_EQ(out.status, call.method == "GetPlayerDecks" ? Status::Fault : Status::SendFailed);
            EXPECT_FALSE(out.outputTouched);
        }
    };

    {
        SCOPED_TRACE("no conductor");
        ServerTurnCalls unconnected(nullptr);
        everyCallFailsToSend(unconnected);
    }
    {
        // Never connected: the waiting send gives up in its first step and tries no connection.
        SCOPED_TRACE("never connected");
        const std::shared_ptr<SocketConductor> idle = makeConductor();
        ServerTurnCalls onIdle(idle);
        everyCallFailsToSend(onIdle);
        EXPECT_EQ(idle->state, TesseraConductor::stateDisconnected);
        EXPECT_EQ(server->accepted(), 0);
    }
    {
        // The server hangs up on the call: the read fails, no time-out is waited for.
        SCOPED_TRACE("lost");
        ASSERT_TRUE(connectByUpdates(*conductor));
        answer = Answer::Drop;
        TurnServerCalls::Fault fault;
        std::string data = "marker";
        EXPECT_EQ(calls->getMap(mapId, data, fault), Status::SendFailed);
        EXPECT_EQ(data, "marker");
        EXPECT_EQ(conductor->state, TesseraConductor::stateDisconnected);
        everyCallFailsToSend(*calls);
    }
    {
        // Closed at the client's own request.
        SCOPED_TRACE("closed");
        answer = Answer::Values;
        const std::shared_ptr<SocketConductor> closing = makeConductor();
        ASSERT_TRUE(connectByUpdates(*closing));
        closing->close();
        ServerTurnCalls onClosed(closing);
        everyCallFailsToSend(onClosed);
    }
    // Only the call the server hung up on reached it, and the engine's clock never moved towards a
    // time-out.
    EXPECT_EQ(methodsReceived(), Strings{"GetMap"});
    EXPECT_EQ(clock.seconds(), 1);
}

TEST_F(ServerTurnCallsTest, InAnOfflineGameThePlayersDecksAnswerLocallyWithNothingOnTheWire)
{
    startServer();
    // The runner holds its side for as long as the game runs; the slot only refers to it.
    const auto offlineGame = std::make_shared<DecksOnlyLocalAnswers>();
    LocalAnswers::install(offlineGame);
    conductor->localGame = true;

    // No connection is needed for the local answer; the other calls still need one.
    Decks decks;
    ASSERT_TRUE(calls->getPlayerDecks(computer, decks));
    EXPECT_EQ(decks, (Decks{{"summon", "", "buff"}}));
    TurnServerCalls::AwardReply reply;
    TurnServerCalls::Fault fault;
    EXPECT_EQ(calls->giveAchievement(ann, "firstBlood", reply, fault), Status::SendFailed);

    // Connected, the decks still answer locally; the map call goes to the server, and the award
    // call that failed earlier never goes out: it was not left waiting in the queue.
    ASSERT_TRUE(connectByUpdates(*conductor));
    decks.clear();
    ASSERT_TRUE(calls->getPlayerDecks(ann, decks));
    EXPECT_EQ(decks, (Decks{{"summon", "", "buff"}}));
    std::string data;
    ASSERT_EQ(calls->getMap(mapId, data, fault), Status::Answered);
    EXPECT_EQ(data, mapText);
    EXPECT_EQ(methodsReceived(), (Strings{"GetMap"}));

    // Without the offline game's side the local answer fails at once.
    LocalAnswers::install(nullptr);
    EXPECT_FALSE(calls->getPlayerDecks(ann, decks));
    EXPECT_EQ(server->requestCount(), 1u);
}
