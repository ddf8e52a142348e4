/*
 * Runs a client conductor against a local TLS game server that misbehaves at random, and checks
 * that each call still ends with exactly one reply. The server's callbacks roll dice to greet,
 * answer, delay, garble or drop, while the test thread sends calls, pumps the conductor's update,
 * reconnects and moves a shared clock forward. Calls go out in rounds until the required endings
 * have been seen or the limit is reached. The calls are then sorted by how they ended, and the
 * totals are checked.
 */
#include "tessera/ConductorTesting.h"

#include "tessera/PushDropSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// The server's dice, kept on its thread: fixed seeds, so a failure can be chased.
struct Misbehaviour {
    std::mt19937 dice{20240611u};
    std::vector<GameRequest> deferred;
    int connection = -1;

    int roll() { return static_cast<int>(dice() % 100); }

    // Connection 0 is greeted properly without a roll, so the run begins with a working link.
    // Later ones stall on rolls 0 to 9, hang up on 10 to 19 and speak otherwise. The parameter
    // hides the member of the same name, so greeting leaves the index that answer compares
    // untouched.
    TestGameServer::Greeting greet(int connection)
    {
        if (connection == 0)
            return TestGameServer::Greeting::Speak;
        const int r = roll();
        if (r < 10)
            return TestGameServer::Greeting::StallHandshake;
        if (r < 20)
            return TestGameServer::Greeting::HangUp;
        return TestGameServer::Greeting::Speak;
    }

    // One roll picks the behaviour by ascending thresholds, so each branch covers the gap from the
    // previous one: 50 to 57 is a fault, 64 to 66 a drop. Rolls 0 to 39, 58 to 63 and 84 to 99
    // give a correct reply, 62 in 100.
    void answer(GameSession& session, const GameRequest& request)
    {
        if (session.index() != connection) {
            deferred.clear(); // answers owed on a connection that is gone
            connection = session.index();
        }
        const int r = roll();
        if (r < 40) {
            session.respondValue(request.reqid, request.value);
        } else if (r < 50) {
            deferred.push_back(request); // answered late, perhaps after its time-out
        } else if (r < 58) {
            session.fault(request.reqid, 7, "bad input");
        } else if (r < 64) {
            session.push("Note", request.value);
            session.respondValue(request.reqid, request.value);
        } else if (r < 67) {
            // Returning here skips the deferred answers below, so nothing more is written to a
            // session just dropped.
            session.drop();
            return;
        } else if (r < 75) {
            // never answered
        } else if (r < 78) {
            session.respondBody(request.reqid, "garbage <<< &&& >");
        } else if (r < 80) {
            session.sendRaw(std::string(200, '#')); // a header line nobody can frame
            return;
        } else if (r < 84) {
            session.respondValue(request.reqid + 100000, 0); // an id nobody asked for
        } else {
            session.respondValue(request.reqid, request.value);
        }
        // Late answers leave only when another request arrives, at most one each time and oldest
        // first. A request deferred just above can be answered at once if it is alone in the list.
        if (!deferred.empty() && roll() < 50) {
            session.respondValue(deferred.front().reqid, deferred.front().value);
            deferred.erase(deferred.begin());
        }
    }
};

} // namespace

TEST(SocketConductorUnrulyServerTest, EveryCallGetsExactlyOneReplyWhateverTheServerDoes)
{
    PlatformGuard guard;
    SharedClock& clock = SharedClock::install();
    const ServerCertificates& certificates = ServerCertificates::shared();

    auto misbehaviour = std::make_shared<Misbehaviour>();
    TestGameServer::Options options;
    options.credential = &certificates.server;
    options.greeting = [misbehaviour](int connection) { return misbehaviour->greet(connection); };
    options.onRequest = [misbehaviour](GameSession& session, const GameRequest& request) { misbehaviour->answer(session, request); };
    TestGameServer server(std::move(options));

    auto conductor = std::make_shared<SocketConductor>("localhost", server.port(), TlsSettings{certificates.caFile});
    PushDropSink::install(conductor);
    auto receiver = std::make_shared<RecordingReceiver>();
    conductor->registerPush(std::make_shared<ValuePush>(receiver, "Note"));

    // Calls go out in rounds of 300 until the run has seen every kind of ending: which kinds a
    // round meets depends on how the server's thread and the connection's timing interleave, and
    // a loaded machine can miss a rare one in a single round.
    constexpr size_t round = 300;
    constexpr size_t most = 1500;
    size_t total = round;
    std::vector<std::shared_ptr<EchoCall>> calls;
    auto sendNext = [&] {
        if (calls.size() >= total)
            return;
        // Values count up from 1, so each call has its own and none uses 0, the value sent with
        // the made-up id. A reply handed to the wrong call therefore shows up as a mismatch.
        auto made = std::make_shared<EchoCall>(receiver, "Echo", static_cast<int>(calls.size()) + 1);
        calls.push_back(made);
        conductor->send(made, false);
    };
    // Some replies send the next call from inside the update that delivers them.
    std::mt19937 dice(77u);
    receiver->onReply = [&](int) {
        if (dice() % 5 == 0)
            sendNext();
    };

    // Settled means the whole round was sent, both queues are empty and no call lacks a reply. A
    // call with two replies still passes here; the count after the loop catches it.
    auto settled = [&] {
        if (calls.size() < total || !conductor->outgoing.empty() || !conductor->pending.empty())
            return false;
        for (const auto& c : calls) {
            if (c->replies == 0)
                return false;
        }
        return true;
    };

    struct Tally {
        // The unknown count is left out of everyKind, since it marks a wrong ending and is later
        // required to be 0.
        int answered = 0, serverFaults = 0, unreachable = 0, timedOut = 0, unreadable = 0, unknown = 0;
        bool everyKind() const
        {
            return answered > 0 && serverFaults > 0 && unreachable > 0 && timedOut > 0 && unreadable > 0;
        }
    };
    auto tallyOf = [&] {
        Tally t;
        for (const auto& c : calls) {
            if (c->failed && c->faultCode == 7)
                ++t.serverFaults;
            else if (c->failed && c->faultCode == 1)
                ++t.unreachable;
            else if (c->failed && c->faultCode == 2)
                ++t.timedOut;
            else if (c->failed && c->faultCode == 0 && c->faultString == "unreadable reply")
                ++t.unreadable;
            else if (!c->failed && c->result == c->value())
                ++t.answered;
            else
                ++t.unknown;
        }
        return t;
    };

    int attempts = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // The 200 microsecond sleeps alone would make 600000 steps last at least 120 seconds, so the
    // 90 second deadline comes first.
    for (int step = 0; step < 600000 && std::chrono::steady_clock::now() < deadline; ++step) {
        if (settled()) {
            if ((tallyOf().everyKind() && attempts > 1) || total >= most)
                break;
            // Raising the total makes settled false again and lets sendNext resume. It grows 300,
            // 600 and so on to 1500, where the next settled check ends the loop.
            total += round;
        }
        if (dice() % 3 == 0)
            sendNext();
        conductor->update(false);
        // Reconnecting on about one step in five leaves some simulated time offline, about half a
        // second on average, in which calls can still be sent.
        if (conductor->state == TesseraConductor::stateDisconnected && dice() % 5 == 0) {
            ++attempts;
            conductor->connect(false);
        }
        // A tenth of a second per step: time-outs and stalled handshakes come round.
        clock.advanceMs(100);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Fatal, unlike the checks below, because tallying calls that have not ended would only add
    // misleading failures.
    ASSERT_TRUE(settled()) << calls.size() << " calls sent, " << conductor->outgoing.size() << " queued, "
                           << conductor->pending.size() << " pending";

    for (const auto& c : calls) {
        EXPECT_EQ(c->replies, 1) << "call " << c->value();
        EXPECT_TRUE(c->done) << "call " << c->value();
    }
    const Tally t = tallyOf();
    EXPECT_EQ(t.unknown, 0) << "calls ended without a known reply";
    // The run went through every kind of ending.
    const std::string tally = std::to_string(calls.size()) + " calls: answered " + std::to_string(t.answered) +
        ", server faults " + std::to_string(t.serverFaults) + ", unreachable " + std::to_string(t.unreachable) +
        ", timed out " + std::to_string(t.timedOut) + ", unreadable " + std::to_string(t.unreadable) +
        ", connection attempts " + std::to_string(attempts);
    EXPECT_TRUE(t.everyKind()) << tally;
    EXPECT_GT(attempts, 1) << tally;
    EXPECT_EQ(server.malformed(), 0);
}
