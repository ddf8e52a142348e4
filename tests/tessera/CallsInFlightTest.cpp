// The calls in flight on a real connection to the loopback game server: every paid or committing
// call, sent by the connection's plain send as any page could, is held under the flight its own
// class names. A second one of the same flight sends nothing until the first is answered, whoever
// sends it; calls that cost nothing are never held.
#include "tessera/ConductorTesting.h"

#include "tessera/rpcs/BattleMatchReqRpc.h"
#include "tessera/rpcs/BuyRpc.h"
#include "tessera/rpcs/EnterTournamentRpc.h"
#include "tessera/rpcs/LaunchLobbyRpc.h"
#include "tessera/rpcs/LeaveTournamentRpc.h"
#include "tessera/rpcs/OpenPackRpc.h"
#include "tessera/rpcs/PingRpc.h"
#include "tessera/rpcs/SetPlayerDeckRpc.h"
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
        {"SubmitOrders", [] { return std::make_shared<SubmitOrdersRpc>(nullptr, 7, 3, "orders"); }, true},
        {"SetPlayerDeck", [] { return std::make_shared<SetPlayerDeckRpc>(nullptr, "One", 1, std::vector<std::string>{}); },
            true},
        // A free match request and a coop one cost nothing.
        {"BattleMatchReq",
            [] { return std::make_shared<BattleMatchReqRpc>(nullptr, false, true, true, true, true, std::vector<int>{}); },
            false},
        {"BattleMatchReq",
            [] { return std::make_shared<BattleMatchReqRpc>(nullptr, false, false, false, false, false, std::vector<int>{3}); },
            false},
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
    EXPECT_TRUE(conductor->send(std::make_shared<LeaveTournamentRpc>(nullptr, 42), false));
    ASSERT_TRUE(conductor->send(std::make_shared<SetPlayerDeckRpc>(nullptr, "One", 0, std::vector<std::string>{}), false));
    EXPECT_TRUE(conductor->send(std::make_shared<SetPlayerDeckRpc>(nullptr, "Two", 1, std::vector<std::string>{}), false));
    EXPECT_EQ(requests("EnterTournament", 2), 2u);
    EXPECT_EQ(requests("SetPlayerDeck", 2), 2u);

    // Held under another flight's name, the call would escape its own: it is not sent.
    EXPECT_FALSE(conductor->callsInFlight.send(
        *conductor, std::make_shared<EnterTournamentRpc>(nullptr, 44), EnterTournamentRpc::flightOf(45)));
    EXPECT_EQ(requests("EnterTournament"), 2u);
    EXPECT_FALSE(conductor->callsInFlight.holds(EnterTournamentRpc::flightOf(45)));
}
