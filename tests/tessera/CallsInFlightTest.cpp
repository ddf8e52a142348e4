// The calls in flight on a real connection to the loopback game server: every paid or committing
// call, sent by the connection's plain send as any page could, is held under the flight its own
// class names. A second one of the same flight sends nothing until the first is answered, whoever
// sends it; calls that cost nothing are never held. Calls that undo or contradict one another
// share one flight. A call the connection could not write before it closed, was lost or was
// replaced fails then and never goes out on the next connection.
#include "tessera/ConductorTesting.h"

#include "tessera/FaultResponse.h"

#include "tessera/rpcs/BattleMatchReqRpc.h"
#include "tessera/rpcs/BuyRpc.h"
#include "tessera/rpcs/CancelBattleMatchRpc.h"
#include "tessera/rpcs/EnterTournamentRpc.h"
#include "tessera/rpcs/LaunchLobbyRpc.h"
#include "tessera/rpcs/LeaveTournamentRpc.h"
#include "tessera/rpcs/OpenPackRpc.h"
#include "tessera/rpcs/PingRpc.h"
#include "tessera/rpcs/SetPlayerDeckRpc.h"
#include "support/SubmitOrdersTestKey.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "tessera/rpcs/SubscribeToSitngoRpc.h"
#include "tessera/rpcs/SurrenderRpc.h"
#include "tessera/rpcs/TournamentCheckInRpc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

class CallsInFlightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestGameServer::Options options;
        options.credential = &certificates.server;
        // Every reply held until the test sends it.
        options.onRequest = [this](GameSession&, const GameRequest& request) {
            std::lock_guard lock(mutex_);
            held_.push_back(request.reqid);
        };
        server = std::make_unique<TestGameServer>(std::move(options));
        conductor = std::make_shared<SocketConductor>("localhost", server->port(), TlsSettings{certificates.caFile});
        ASSERT_TRUE(connectByUpdates(*conductor));
    }
    void TearDown() override
    {
        if (conductor)
            conductor->close();
    }

    // The calls of the method that reached the server, once at least `expected` have, and a few
    // updates more in which a further one would come.
    size_t requests(const std::string& method, size_t expected = 0)
    {
        pumpUntil(*conductor, [&] { return server->requestsOf(method).size() >= expected; });
        pumpUntil(*conductor, [] { return false; }, 40);
        return server->requestsOf(method).size();
    }
    // Every held reply sent as a refusal, once the server holds as many.
    void refuseHeld(size_t expected)
    {
        pumpUntil(*conductor, [&] {
            std::lock_guard lock(mutex_);
            return held_.size() >= expected;
        });
        std::vector<int> reqids;
        {
            std::lock_guard lock(mutex_);
            reqids.swap(held_);
        }
        for (const int reqid : reqids)
            server->post([reqid](GameSession& session) { session.fault(reqid, 9, "refused"); });
    }

    PlatformGuard guard;
    SharedClock& clock = SharedClock::install();
    const ServerCertificates& certificates = ServerCertificates::shared();
    std::unique_ptr<TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;

private:
    std::mutex mutex_;
    std::vector<int> held_;
};

struct CallsInFlightCase {
    const char* method;
    std::function<std::shared_ptr<Rpc>()> make;
    // Held under a flight; otherwise each send goes.
    bool paid;
};

} // namespace

TEST_F(CallsInFlightTest, EveryPaidCallIsHeldByItsOwnFlightWhoeverSendsItAndFreeCallsAreNot)
{
    const std::vector<CallsInFlightCase> cases = {
        {"EnterTournament", [] { return std::make_shared<EnterTournamentRpc>(nullptr, 42); }, true},
        {"LeaveTournament", [] { return std::make_shared<LeaveTournamentRpc>(nullptr, 42); }, true},
        {"TournamentCheckIn", [] { return std::make_shared<TournamentCheckInRpc>(nullptr, 42); }, true},
        {"SubscribeToSitngo", [] { return std::make_shared<SubscribeToSitngoRpc>(nullptr, 5); }, true},
        {"BattleMatchReq",
            [] { return std::make_shared<BattleMatchReqRpc>(nullptr, true, true, true, true, true, std::vector<int>{}); },
            true},
        {"Buy", [] { return std::make_shared<BuyRpc>(nullptr, 0, "basic", 3); }, true},
        {"OpenPack", [] { return std::make_shared<OpenPackRpc>(nullptr, "basic"); }, true},
        {"LaunchLobby", [] { return std::make_shared<LaunchLobbyRpc>(nullptr, "Ann's game"); }, true},
        {"Surrender", [] { return std::make_shared<SurrenderRpc>(nullptr, 7); }, true},
        {"SubmitOrders", [] { return std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), nullptr, 7, 3, "orders"); }, true},
        {"SetPlayerDeck", [] { return std::make_shared<SetPlayerDeckRpc>(nullptr, "One", 1, std::vector<std::string>{}); },
            true},
        // Free and co-op searches cost nothing, but the server runs one search at a time.
        {"BattleMatchReq",
            [] { return std::make_shared<BattleMatchReqRpc>(nullptr, false, true, true, true, true, std::vector<int>{}); },
            true},
        {"BattleMatchReq",
            [] { return std::make_shared<BattleMatchReqRpc>(nullptr, false, false, false, false, false, std::vector<int>{3}); },
            true},
        {"CancelBattleMatch", [] { return std::make_shared<CancelBattleMatchRpc>(nullptr); }, false},
        {"Ping", [] { return std::make_shared<PingRpc>(nullptr); }, false},
    };
    for (const CallsInFlightCase& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.paid ? " (paid)" : " (free)"));
        const size_t before = requests(c.method);
        const std::shared_ptr<Rpc> first = c.make();
        ASSERT_TRUE(conductor->send(first, false));
        EXPECT_EQ(first->flight().has_value(), c.paid);
        if (first->flight()) {
            EXPECT_TRUE(conductor->callsInFlight.holds(*first->flight()));
        }

        // A second one of the same call, as a page opened anew would send it.
        const std::shared_ptr<Rpc> again = c.make();
        EXPECT_EQ(conductor->send(again, false), !c.paid);
        EXPECT_EQ(requests(c.method, before + (c.paid ? 1 : 2)), before + (c.paid ? 1 : 2))
            << "calls that reached the server";

        // The answer, a refusal here, ends the flight: the call may be made again.
        refuseHeld(c.paid ? 1 : 2);
        ASSERT_TRUE(pumpUntil(*conductor, [&] { return first->done; }));
        EXPECT_TRUE(conductor->callsInFlight.empty());
        const std::shared_ptr<Rpc> afterwards = c.make();
        EXPECT_TRUE(conductor->send(afterwards, false));
        EXPECT_EQ(requests(c.method, before + (c.paid ? 2 : 3)), before + (c.paid ? 2 : 3));
        refuseHeld(1);
        ASSERT_TRUE(pumpUntil(*conductor, [&] { return afterwards->done; }));
    }
}

// The flights are told apart by their subject: a call about another tournament, pack kind or slot
// is another flight and goes; and a paid call is never held under a flight it does not name.
TEST_F(CallsInFlightTest, FlightsAreToldApartByWhatTheyAreAboutAndAPaidCallKeepsItsOwn)
{
    ASSERT_TRUE(conductor->send(std::make_shared<EnterTournamentRpc>(nullptr, 42), false));
    EXPECT_TRUE(conductor->send(std::make_shared<EnterTournamentRpc>(nullptr, 43), false));
    EXPECT_TRUE(conductor->send(std::make_shared<LeaveTournamentRpc>(nullptr, 44), false));
    ASSERT_TRUE(conductor->send(std::make_shared<SetPlayerDeckRpc>(nullptr, "One", 0, std::vector<std::string>{}), false));
    EXPECT_TRUE(conductor->send(std::make_shared<SetPlayerDeckRpc>(nullptr, "Two", 1, std::vector<std::string>{}), false));
    EXPECT_EQ(requests("EnterTournament", 2), 2u);
    EXPECT_EQ(requests("SetPlayerDeck", 2), 2u);

    // Held under another flight's name, the call would escape its own: it is not sent.
    EXPECT_FALSE(conductor->callsInFlight.send(
        *conductor, std::make_shared<EnterTournamentRpc>(nullptr, 46), EnterTournamentRpc::kindOf(45), false));
    EXPECT_FALSE(conductor->callsInFlight.send(
        *conductor, std::make_shared<EnterTournamentRpc>(nullptr, 45), LeaveTournamentRpc::kindOf(45), false));
    EXPECT_EQ(requests("EnterTournament"), 2u);
    EXPECT_FALSE(conductor->callsInFlight.holds(*EnterTournamentRpc::kindOf(45).flight()));
}

namespace {

struct Contradiction {
    const char* first;
    const char* second;
    std::function<std::shared_ptr<Rpc>()> makeFirst;
    std::function<std::shared_ptr<Rpc>()> makeSecond;
};

std::shared_ptr<Rpc> match(bool payToPlay, bool coop)
{
    return std::make_shared<BattleMatchReqRpc>(
        nullptr, payToPlay, !coop, !coop, !coop, !coop, coop ? std::vector<int>{3} : std::vector<int>{});
}

} // namespace

// Calls that undo or contradict one another share one flight: while one is out every other one is
// refused, whichever is sent first, and the flight says which is out. The answer lets the other go.
TEST_F(CallsInFlightTest, ContradictingCallsShareOneFlightAndOnlyOneIsOut)
{
    const auto enter = [] { return std::make_shared<EnterTournamentRpc>(nullptr, 42); };
    const auto leave = [] { return std::make_shared<LeaveTournamentRpc>(nullptr, 42); };
    const auto checkIn = [] { return std::make_shared<TournamentCheckInRpc>(nullptr, 42); };
    const auto freeSearch = [] { return match(false, false); };
    const auto paid = [] { return match(true, false); };
    const auto coop = [] { return match(false, true); };
    const std::vector<Contradiction> cases = {
        {"EnterTournament", "LeaveTournament", enter, leave},
        {"EnterTournament", "TournamentCheckIn", enter, checkIn},
        {"LeaveTournament", "EnterTournament", leave, enter},
        {"LeaveTournament", "TournamentCheckIn", leave, checkIn},
        {"TournamentCheckIn", "EnterTournament", checkIn, enter},
        {"TournamentCheckIn", "LeaveTournament", checkIn, leave},
        {"BattleMatchReq payToPlay", "BattleMatchReq freeToPlay", paid, freeSearch},
        {"BattleMatchReq payToPlay", "BattleMatchReq coop", paid, coop},
        {"BattleMatchReq freeToPlay", "BattleMatchReq payToPlay", freeSearch, paid},
        {"BattleMatchReq freeToPlay", "BattleMatchReq coop", freeSearch, coop},
        {"BattleMatchReq coop", "BattleMatchReq payToPlay", coop, paid},
        {"BattleMatchReq coop", "BattleMatchReq freeToPlay", coop, freeSearch},
    };
    for (const Contradiction& c : cases) {
        SCOPED_TRACE(std::string(c.second) + " while " + c.first + " is out");
        const size_t before = server->requestCount();
        const std::shared_ptr<Rpc> first = c.makeFirst();
        const std::shared_ptr<Rpc> second = c.makeSecond();
        ASSERT_TRUE(second->flight());
        EXPECT_EQ(first->flight(), second->flight());
        ASSERT_TRUE(conductor->send(first, false));
        EXPECT_EQ(conductor->callsInFlight.actOf(*second->flight()), first->callKind().act());

        EXPECT_FALSE(conductor->send(second, false));
        pumpUntil(*conductor, [&] { return server->requestCount() > before + 1; }, 200);
        EXPECT_EQ(server->requestCount(), before + 1) << "the contradicting call reached the server";

        refuseHeld(1);
        ASSERT_TRUE(pumpUntil(*conductor, [&] { return first->done; }));
        EXPECT_TRUE(conductor->send(second, false));
        refuseHeld(1);
        ASSERT_TRUE(pumpUntil(*conductor, [&] { return second->done; }));
        EXPECT_EQ(server->requestCount(), before + 2);
        EXPECT_TRUE(conductor->callsInFlight.empty());
    }

    // Cancelling a search is never held back: leaving the page must end a search whose request is out.
    ASSERT_TRUE(conductor->send(paid(), false));
    EXPECT_TRUE(conductor->send(std::make_shared<CancelBattleMatchRpc>(nullptr), false));
    EXPECT_EQ(requests("CancelBattleMatch", 1), 1u);
    refuseHeld(2);
}

namespace {

// The failures of the entries it sent, as their page would say them.
class EntryFailures : public TesseraReceiver {
public:
    void onEnterTournamentError(int /*code*/, const std::string& text) override { said.push_back(text); }
    std::vector<std::string> said;
};

} // namespace

// A call made on a connection that closes, is lost, or is replaced by another player's before the
// call is written fails then, said with "not connected to the server", and its flight ends; a paid call made
// while no connection is up is refused at once. Nothing goes out on the next connection ahead of
// its login.
TEST_F(CallsInFlightTest, ACallNotWrittenWhenTheConnectionEndsFailsAndNeverGoesOutOnTheNext)
{
    const auto failures = std::make_shared<EntryFailures>();
    struct Way {
        const char* what;
        // Sends the entry, then ends the connection before it is written.
        std::function<void(const std::shared_ptr<Rpc>&)> endWith;
    };
    const std::vector<Way> ways = {
        {"closed",
            [&](const std::shared_ptr<Rpc>& entry) {
                ASSERT_TRUE(conductor->send(entry, false));
                conductor->close();
            }},
        {"lost",
            [&](const std::shared_ptr<Rpc>& entry) {
                conductor->disconnect();
                ASSERT_TRUE(conductor->send(entry, false));
                conductor->update(false);
                EXPECT_EQ(conductor->state, TesseraConductor::stateDisconnected);
            }},
        {"logged off, the next player connecting",
            [&](const std::shared_ptr<Rpc>& entry) {
                ASSERT_TRUE(conductor->send(std::make_shared<EchoCall>(nullptr, "Logoff", 0), false));
                ASSERT_TRUE(conductor->send(entry, false));
                conductor->close();
            }},
        {"made while no connection is up",
            [&](const std::shared_ptr<Rpc>& entry) {
                conductor->close();
                ASSERT_TRUE(conductor->send(entry, false));
                EXPECT_EQ(failures->said.size(), 1u) << "refused at once";
            }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        failures->said.clear();
        const size_t before = requests("EnterTournament");
        const auto entry = std::make_shared<EnterTournamentRpc>(failures, 42);
        ASSERT_NO_FATAL_FAILURE(way.endWith(entry));
        EXPECT_EQ(failures->said, std::vector<std::string>{"not connected to the server"});
        EXPECT_TRUE(entry->done);
        EXPECT_TRUE(conductor->callsInFlight.empty()) << "the flight outlives its call";

        // The next connection, another player's login first.
        ASSERT_TRUE(connectByUpdates(*conductor));
        const int connection = server->accepted() - 1;
        ASSERT_TRUE(conductor->send(std::make_shared<EchoCall>(nullptr, "Login", 7), false));
        ASSERT_TRUE(pumpUntil(*conductor, [&] { return !server->requestsOf("Login").empty() &&
                                                     server->requestsOf("Login").back().connection == connection; }));
        EXPECT_EQ(requests("EnterTournament"), before) << "the entry went out on another connection";
        std::vector<std::string> onTheNext;
        for (const GameRequest& request : server->requests())
            if (request.connection == connection)
                onTheNext.push_back(request.method);
        EXPECT_EQ(onTheNext, std::vector<std::string>{"Login"});
        EXPECT_EQ(failures->said.size(), 1u);
        refuseHeld(1);
    }
}

// A paid call written, then its answer lost: the connection dropped, the client closed it, or its
// time ran out. Its page hears the lost answer (never "not connected", never a refusal), and its
// flight stays held, unsettled: a second entry sends nothing, on this connection or the next, until
// whoever asks the server settles it. The session's end instead lets it go unheard: nothing is said
// and nothing stays held for the next login.
TEST_F(CallsInFlightTest, AWrittenCallWhoseAnswerIsLostStaysHeldUntilSettledOrItsSessionEnds)
{
    const auto failures = std::make_shared<EntryFailures>();
    struct Way {
        const char* what;
        std::function<void()> end;
        // Said to the entry's page.
        std::vector<std::string> said;
    };
    const std::vector<Way> ways = {
        {"the connection dropped", [&] { server->post([](GameSession& session) { session.drop(); }); },
            {LocalFault::answerLostText}},
        {"closed by the client", [&] { conductor->close(); }, {LocalFault::answerLostText}},
        {"its time ran out", [&] { clock.advanceMs(11000); }, {LocalFault::answerLostText}},
        {"its session ended", [&] { conductor->forgetCalls("logged off"); }, {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        failures->said.clear();
        if (conductor->state != TesseraConductor::stateConnected) {
            ASSERT_TRUE(connectByUpdates(*conductor));
        }
        const size_t before = requests("EnterTournament");
        const auto entry = std::make_shared<EnterTournamentRpc>(failures, 42);
        const CallFlight flight = *entry->flight();
        std::vector<CallFlight> lost;
        const Connection heard = conductor->callsInFlight.lost.connect([&](CallFlight f) { lost.push_back(f); });
        ASSERT_TRUE(conductor->send(entry, false));
        ASSERT_EQ(requests("EnterTournament", before + 1), before + 1);

        way.end();
        pumpUntil(*conductor, [&] { return entry->done; });
        pumpUntil(*conductor, [] { return false; }, 20);
        EXPECT_EQ(failures->said, way.said);
        EXPECT_TRUE(entry->done);
        const bool ended = way.said.empty();
        EXPECT_EQ(conductor->callsInFlight.holds(flight), !ended);
        EXPECT_EQ(conductor->callsInFlight.unsettled(flight), !ended);
        EXPECT_EQ(lost, ended ? std::vector<CallFlight>{} : std::vector<CallFlight>{flight});

        // Sent again, on this connection or the next, before it is settled: nothing goes.
        if (conductor->state != TesseraConductor::stateConnected) {
            ASSERT_TRUE(connectByUpdates(*conductor));
        }
        EXPECT_EQ(conductor->send(std::make_shared<EnterTournamentRpc>(failures, 42), false), ended);
        EXPECT_EQ(requests("EnterTournament"), before + (ended ? 2 : 1)) << "a second entry reached the server";

        if (!ended) {
            ASSERT_EQ(conductor->callsInFlight.allUnsettled().size(), 1u);
            const auto* sent = dynamic_cast<const EnterTournamentRpc*>(conductor->callsInFlight.allUnsettled()[0].call.get());
            ASSERT_NE(sent, nullptr);
            EXPECT_EQ(sent->tournamentId, 42);
            conductor->callsInFlight.settle(flight);
            EXPECT_FALSE(conductor->callsInFlight.holds(flight));
        }
        refuseHeld(0);
        pumpUntil(*conductor, [] { return false; }, 20);
        conductor->forgetCalls("next case");
        heard.disconnect();
    }
}
