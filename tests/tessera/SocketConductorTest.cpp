/*
 * Drives a SocketConductor against an in-process TLS game server and checks what becomes of each
 * call: answered, failed at once, timed out, or lost with its connection. The fixture owns the
 * server, the conductor, and logs of replies and connection signals; calls are queued by send,
 * written by update, and matched to responses by request id. Time comes from a shared clock that
 * the cases move by hand, so limits of several seconds are crossed without waiting for them. Later
 * cases cover push registration, periodic calls, offline games, and connections whose writes are
 * held up.
 */
#include "tessera/ConductorTesting.h"

#include "support/LoopbackListener.h"
#include "tessera/FaultResponse.h"
#include "tessera/LocalPushSource.h"
#include "tessera/PushDropSink.h"
#include "tessera/XmlTag.h"
#include "tessera/rpcs/PingRpc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

using Strings = std::vector<std::string>;

// These are whole lines as the receiver logs them: the word fault, the code, then the text. The
// two below share code 1 and differ in text, which tells a failed attempt apart from a call made
// with no connection.
const std::string unableToConnect = "fault 1 unable to connect to server";
const std::string notConnected = "fault 1 not connected to the server";
// Written, then no answer (the connection ended, the client closed it, or the time ran out): the
// server may have taken it.
const std::string answerLost = "fault 2 the answer did not come";

// Answers every call with its value, except "Silent" calls (never answered) and "Drop" calls (the
// connection is dropped instead).
void answerMostCalls(GameSession& session, const GameRequest& request)
{
    // Matching is on the method name, so the cases choose the server's behaviour by naming a call
    // Silent or Drop; other names get their value echoed.
    if (request.method == "Drop")
        session.drop();
    else if (request.method != "Silent")
        session.respondValue(request.reqid, request.value);
}

// Common ground for the conductor cases. A case usually starts the server, connects, sends calls,
// and pumps updates until a condition holds; the conductor makes progress in those updates or in a
// waiting call.
class SocketConductorTest : public ::testing::Test {
protected:
    // Fills in only what the caller left unset, so a case can replace the certificate or the
    // request handler separately. The conductor is made last because it needs the port the server
    // was given.
    void startServer(TestGameServer::Options options = {})
    {
        if (options.credential == nullptr)
            options.credential = &certificates.server;
        if (!options.onRequest)
            options.onRequest = answerMostCalls;
        server = std::make_unique<TestGameServer>(std::move(options));
        makeConductor(server->port());
    }

    // Replaces the conductor and its signal log together, so a case that calls this repeatedly
    // begins with no recorded events. The log is attached before any connect, or the first signal
    // would be missed.
    void makeConductor(uint16_t port, const std::string& host = "localhost")
    {
        conductor = std::make_shared<SocketConductor>(host, port, TlsSettings{certificates.caFile});
        PushDropSink::install(conductor);
        signals = std::make_unique<SignalLog>(*conductor);
    }

    // A connection attempt driven by updates, as the connection manager makes it.
    bool connectPolled()
    {
        // connect(false) merely starts the attempt, and its true result does not mean connected.
        // The pump ends on any state other than connecting, so the last comparison is needed to
        // tell success from failure.
        return conductor->connect(false) &&
            pumpUntil(*conductor, [&] { return conductor->state != TesseraConductor::stateConnecting; }) &&
            conductor->state == TesseraConductor::stateConnected;
    }

    // All calls made here share one replyOrder, which records the order of endings even when they
    // report to different receivers.
    std::shared_ptr<EchoCall> call(const std::string& method, int value, std::shared_ptr<TesseraReceiver> listener = {})
    {
        auto made = std::make_shared<EchoCall>(listener ? listener : receiver, method, value);
        made->replyOrder = replyOrder;
        return made;
    }

    // Connects to a server with a small receive buffer that reads nothing, and sends long calls
    // (into `bulk`) until the TLS layer has to keep bytes back for a later flush.
    bool backUpWrites()
    {
        TestGameServer::Options options;
        // A small buffer on the receiving side fills quickly once the server stops reading, which
        // pushes the backlog into the client after fewer calls.
        options.receiveBuffer = 4096;
        startServer(std::move(options));
        server->pauseReading(true);
        if (!connectPolled())
            return false;
        const std::string payload(30000, 'p');
        // Ten calls of 30000 characters are at least 300000 bytes per update. The bound of 100
        // batches, about 30 MB, turns a connection that never backs up into a false result instead
        // of an endless loop.
        for (int batch = 0; batch < 100; ++batch) {
            for (int i = 0; i < 10; ++i) {
                // There is no receiver for these; their endings are read from the calls and from
                // replyOrder. Values count from 1, so on a fresh conductor the n-th call has value
                // n and should also get request id n.
                auto made = std::make_shared<EchoCall>(nullptr, "Bulk", static_cast<int>(bulk.size()) + 1, payload);
                made->replyOrder = replyOrder;
                bulk.push_back(made);
                conductor->send(made, false);
            }
            conductor->update(false);
            // Both conditions are needed: a flush waiting to be retried shows the TLS layer is
            // holding bytes, and a non-empty queue shows that later calls are waiting behind it.
            if (conductor->socket && conductor->socket->flushRetryPending() && !conductor->outgoing.empty())
                return true;
        }
        return false;
    }

    std::string log() { return guard.debugOutput().text(); }
    // Counts the text followed by a line break, so a line that merely begins with it does not
    // match, though one that ends with it does.
    size_t occurrences(const std::string& line)
    {
        const std::string text = log();
        size_t count = 0;
        for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
            ++count;
        return count;
    }

    // Members are destroyed in reverse order of declaration. As laid out here, the signal log goes
    // before the conductor it was built on, and the conductor goes before the server; keep that in
    // mind when adding or moving fields.
    PlatformGuard guard;
    SharedClock& clock = SharedClock::install();
    const ServerCertificates& certificates = ServerCertificates::shared();
    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
    std::shared_ptr<std::vector<int>> replyOrder = std::make_shared<std::vector<int>>();
    std::unique_ptr<TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;
    std::unique_ptr<SignalLog> signals;
    std::vector<std::shared_ptr<EchoCall>> bulk;
};

} // namespace

TEST_F(SocketConductorTest, PolledConnectionWritesQueuedCallsWithConsecutiveIdsAndMatchesResponses)
{
    // The server holds the first three calls and answers them in reverse order, ten times the value.
    auto held = std::make_shared<std::vector<GameRequest>>();
    TestGameServer::Options options;
    // The shared pointer is captured by value, so the list of held requests stays alive as long as
    // the handler does.
    options.onRequest = [held](GameSession& session, const GameRequest& request) {
        held->push_back(request);
        if (held->size() == 3) {
            for (auto it = held->rbegin(); it != held->rend(); ++it)
                session.respondValue(it->reqid, it->value * 10);
        }
    };
    startServer(std::move(options));

    // Disconnected: a call fails at once; queued, it would go out ahead of the next connection's login.
    auto early = call("Echo", 9);
    // True means the call has been dealt with, not that it reached the server. The failure has
    // already been delivered when send returns, and nothing is left in the queue.
    EXPECT_TRUE(conductor->send(early, false));
    EXPECT_EQ(early->replies, 1);
    EXPECT_EQ(receiver->log, Strings{notConnected});
    EXPECT_TRUE(conductor->outgoing.empty());
    // Later checks compare the whole log, so the failure of the early call has to be removed
    // first.
    receiver->log.clear();
    replyOrder->clear();

    ASSERT_TRUE(conductor->connect(false));
    EXPECT_EQ(conductor->state, TesseraConductor::stateConnecting);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return conductor->state == TesseraConductor::stateConnected; })) << log();
    EXPECT_EQ(signals->events, Strings{"connected"});

    // Queued in one step, written in the next.
    auto first = call("Echo", 1);
    auto second = call("Echo", 2);
    auto third = call("Echo", 3);
    EXPECT_TRUE(conductor->send(first, false));
    EXPECT_TRUE(conductor->send(second, false));
    // A send that does not wait leaves the call in the queue, so both are still there before any
    // update has run.
    EXPECT_EQ(conductor->outgoing.size(), 2u);
    EXPECT_TRUE(conductor->send(third, false));
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return replyOrder->size() == 3; })) << log();

    const std::vector<GameRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 3u);
    // Ids start at 1 and follow the order of sending. The early call that failed used none, which
    // is why the next id ends at 4 after three written calls.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].reqid, i + 1);
        EXPECT_EQ(requests[i].value, i + 1);
        EXPECT_EQ(requests[i].method, "Echo");
    }
    EXPECT_EQ(first->result, 10);
    EXPECT_EQ(second->result, 20);
    EXPECT_EQ(third->result, 30);
    // The answers arrive in reverse, yet first gets 10 and third gets 30, so a response finds its
    // call by id and not by position.
    EXPECT_EQ(receiver->log, (Strings{"reply 30", "reply 20", "reply 10"}));
    EXPECT_TRUE(first->done && second->done && third->done);
    EXPECT_TRUE(conductor->pending.empty());
    EXPECT_EQ(conductor->nextReqId, 4);
    EXPECT_EQ(server->malformed(), 0);
}

TEST_F(SocketConductorTest, WaitingSendsMayBeMadeFromInsideAReplyHandler)
{
    // Waiting connects sleep a second between polls: the clock moves a second, the test waits a moment.
    clock.setPace(20);
    TestGameServer::Options options;
    options.onRequest = [](GameSession& session, const GameRequest& request) {
        // The push goes out before the response on the same connection, so its line must precede
        // the reply in the log.
        session.push("Note", request.value);
        session.respondValue(request.reqid, request.value);
    };
    startServer(std::move(options));
    conductor->registerPush(std::make_shared<ValuePush>(receiver, "Note"));

    ASSERT_TRUE(conductor->connect(true)) << log();
    EXPECT_EQ(conductor->state, TesseraConductor::stateConnected);
    EXPECT_EQ(occurrences("connection successfull"), 1u);

    // Each reply below 3 sends the next call and waits for it before the handler returns.
    std::vector<std::string> seenInside;
    // The reply to 1 sends 2 and waits, whose reply sends 3 and waits; the reply to 3 returns at
    // once. The waiting send therefore has to keep handling input while an outer one is still in
    // progress.
    receiver->onReply = [&](int value) {
        if (value >= 3)
            return;
        auto next = call("Echo", value + 1);
        const bool sent = conductor->send(next, true);
        seenInside.push_back(std::to_string(value) + ": sent " + std::to_string(sent) + ", got " + std::to_string(next->result));
    };
    auto outer = call("Echo", 1);
    ASSERT_TRUE(conductor->send(outer, true)) << log();
    EXPECT_TRUE(outer->done);
    // The inner handler finishes first, so its line comes first: the one for 2 is recorded before
    // the one for 1. The receiver's log is in the opposite order because it notes a reply before
    // running the handler.
    EXPECT_EQ(seenInside, (Strings{"2: sent 1, got 3", "1: sent 1, got 2"}));
    EXPECT_EQ(receiver->log, (Strings{"push Note 1", "reply 1", "push Note 2", "reply 2", "push Note 3", "reply 3"}));
    EXPECT_EQ(*replyOrder, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(conductor->pending.empty());
    EXPECT_TRUE(conductor->outgoing.empty());
}

TEST_F(SocketConductorTest, UnansweredCallFailsAfterMoreThanTenWholeSecondsAndItsLateAnswerIsDropped)
{
    startServer();
    ASSERT_TRUE(connectPolled()) << log();
    // Set after connecting, so that the call's send time is exactly 100 and the arithmetic below
    // is plain.
    clock.setSeconds(100);
    auto silent = call("Silent", 1);
    conductor->send(silent, false);
    // Waiting for the request to arrive ensures the call has been written, and so has a send time
    // and is pending, before the clock moves.
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return server->requestCount() == 1; }));
    EXPECT_EQ(silent->sendTime, 100);
    EXPECT_FALSE(silent->done);

    clock.setSeconds(110);
    // At 110.999 the age in whole seconds is 110 - 100 = 10, which is not more than ten, so the
    // call lives on. At 111 the age is 11 and it fails.
    clock.advanceMs(999);
    EXPECT_TRUE(conductor->update(false));
    EXPECT_EQ(silent->replies, 0);

    clock.setSeconds(111);
    EXPECT_TRUE(conductor->update(false));
    EXPECT_EQ(silent->replies, 1);
    EXPECT_TRUE(silent->done);
    EXPECT_EQ(receiver->log, Strings{answerLost});
    EXPECT_EQ(occurrences("rpc Silent timedout"), 1u);
    EXPECT_TRUE(conductor->pending.empty());

    // The answer comes after all; a call sent later shows that it has been read.
    const int reqid = server->requests().front().reqid;
    server->post([reqid](GameSession& session) { session.respondValue(reqid, 1); });
    // Both answers travel on one connection, in order. Once the later reply is in, the late answer
    // has been read as well, and the unchanged reply count shows that it was ignored.
    auto later = call("Echo", 2);
    conductor->send(later, false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return later->replies == 1; }));
    EXPECT_EQ(silent->replies, 1);
    EXPECT_EQ(receiver->log, (Strings{answerLost, "reply 2"}));
}

TEST_F(SocketConductorTest, EveryCallGetsOneReplyEvenWhenItsReplyCannotBeRead)
{
    // The server answers the n-th Ping with the n-th body.
    const Strings bodies = {
        "<?xml version='1.0'?>\n<methodResponse>\n<params>\n<param><value><string>7</string></value></param>\n"
        "</params>\n</methodResponse>\n",
        "<?xml version='1.0'?>\n<methodResponse>\n<params>\n</params>\n</methodResponse>\n",
        "no document at all",
        GameSession::responseBody(7),
    };
    // Shared with the handler so that the count carries on from one request to the next. The
    // remainder keeps the index inside the list should more requests come than there are bodies.
    auto answered = std::make_shared<std::atomic<size_t>>(0);
    TestGameServer::Options options;
    options.onRequest = [bodies, answered](GameSession& session, const GameRequest& request) {
        session.respondBody(request.reqid, bodies[answered->fetch_add(1) % bodies.size()]);
    };
    startServer(std::move(options));
    ASSERT_TRUE(connectPolled()) << log();
    clock.setSeconds(100);

    std::vector<std::shared_ptr<PingRpc>> pings;
    for (size_t k = 0; k < bodies.size(); ++k) {
        pings.push_back(std::make_shared<PingRpc>(receiver));
        // A reply that cannot be read still ends the call, so the waiting send returns true and
        // the connection is used for the next ping. The three bad bodies are a string where an
        // integer belongs, no parameter, and text that is not XML.
        ASSERT_TRUE(conductor->send(pings.back(), true)) << log();
        EXPECT_TRUE(pings.back()->done);
    }
    const std::string unreadable = "fault 0 unreadable reply";
    EXPECT_EQ(receiver->log, (Strings{unreadable, unreadable, unreadable, "reply 7"}));
    EXPECT_TRUE(pings[0]->failed);
    EXPECT_EQ(pings[0]->faultString, "unreadable reply");
    EXPECT_EQ(occurrences("rpc unknown unreadable reply"), 3u);

    // Nothing is left waiting for a time-out.
    EXPECT_TRUE(conductor->pending.empty());
    // Twenty seconds is well past the time-out, so a call still pending would fail now and add a
    // fifth line to the log.
    clock.setSeconds(120);
    EXPECT_TRUE(conductor->update(false));
    EXPECT_EQ(receiver->log.size(), 4u);
}

TEST_F(SocketConductorTest, RequestXmlCannotCarryFailsAtOnceWithoutBeingSent)
{
    startServer();
    ASSERT_TRUE(connectPolled()) << log();
    // XML 1.0 allows just tab, line feed and carriage return below 0x20. The values sit around
    // those: 0x08 just before tab, 0x0b and 0x0c between line feed and carriage return, and 0x01
    // and 0x1f near the ends of the range.
    for (const char control : {'\x01', '\x08', '\x0b', '\x0c', '\x1f'}) {
        SCOPED_TRACE(static_cast<int>(control));
        receiver->log.clear();
        auto bad = std::make_shared<EchoCall>(receiver, "SendChat", 1, std::string("hello ") + control);
        // Even a waiting send returns straight away, since there is no answer to wait for. The
        // connection is up here, so the failure comes from the text alone.
        EXPECT_TRUE(conductor->send(bad, true));
        EXPECT_TRUE(bad->done);
        EXPECT_EQ(bad->replies, 1);
        EXPECT_EQ(bad->faultCode, 3);
        EXPECT_EQ(receiver->log, Strings{"fault 3 request holds a character XML cannot carry"});
        EXPECT_TRUE(conductor->outgoing.empty());
    }
    EXPECT_EQ(occurrences("rpc SendChat not sent: control character in the request"), 5u);

    // Tab, line breaks and carriage returns travel; the connection goes on as before.
    receiver->log.clear();
    auto good = std::make_shared<EchoCall>(receiver, "SendChat", 2, "tab\tline\r\nbreak\r");
    EXPECT_TRUE(conductor->send(good, true)) << log();
    EXPECT_EQ(receiver->log, Strings{"reply 2"});
    // One request in total, the good one, so none of the five rejected calls reached the server.
    EXPECT_EQ(server->requestCount(), 1u);
    EXPECT_EQ(server->malformed(), 0);
}

TEST_F(SocketConductorTest, WaitingSendReturnsOnceItsCallHasTimedOut)
{
    // The server lets eleven seconds pass on the client's clock, then sends an unregistered push so
    // that the waiting read wakes up.
    TestGameServer::Options options;
    options.onRequest = [this](GameSession& session, const GameRequest&) {
        // Eleven seconds are more than the ten a call is allowed. The clock alone would not wake a
        // read that is waiting for data, which is why the push follows it.
        clock.advanceMs(11000);
        session.push("Wake", 0);
    };
    startServer(std::move(options));
    ASSERT_TRUE(connectPolled()) << log();
    auto silent = call("Silent", 1);
    // True again means that the call has ended, here by its time-out; the caller has to look at
    // the reply or fault to learn how.
    EXPECT_TRUE(conductor->send(silent, true));
    EXPECT_EQ(silent->replies, 1);
    EXPECT_EQ(receiver->log, Strings{answerLost});
}

TEST_F(SocketConductorTest, LostConnectionFailsWrittenCallsAndCallsSentMeanwhileFailAtOnce)
{
    startServer();
    ASSERT_TRUE(connectPolled()) << log();
    auto silent = call("Silent", 1);
    auto drop = call("Drop", 2);
    // Neither call waits, so both are outstanding when the server drops the connection on the
    // second one.
    conductor->send(silent, false);
    conductor->send(drop, false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return drop->replies == 1; })) << log();
    EXPECT_EQ(silent->replies, 1);
    // The loss fails written calls in the order they were made. They report a lost answer and not
    // a time-out, which the missing log text below confirms.
    EXPECT_EQ(*replyOrder, (std::vector<int>{1, 2}));
    EXPECT_EQ(receiver->log, (Strings{answerLost, answerLost}));
    EXPECT_EQ(log().find("timedout"), std::string::npos) << log();
    EXPECT_EQ(signals->events, (Strings{"connected", "lost"}));
    EXPECT_EQ(conductor->state, TesseraConductor::stateDisconnected);

    // Made while the connection is down: it fails at once and never goes out on the next one.
    auto meanwhile = call("Echo", 3);
    EXPECT_TRUE(conductor->send(meanwhile, false));
    EXPECT_EQ(meanwhile->replies, 1);
    EXPECT_EQ(receiver->log, (Strings{answerLost, answerLost, notConnected}));
    EXPECT_TRUE(conductor->outgoing.empty());
    EXPECT_FALSE(conductor->update(false));

    ASSERT_TRUE(conductor->connect(false));
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return conductor->state == TesseraConductor::stateConnected; })) << log();
    auto next = call("Echo", 4);
    EXPECT_TRUE(conductor->send(next, false));
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return next->replies == 1; })) << log();
    EXPECT_EQ(meanwhile->replies, 1);
    EXPECT_EQ(next->result, 4);
    const std::vector<GameRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 3u);
    // Connections are counted from 0, so 1 is the second one, and the call made in between is not
    // among its requests.
    EXPECT_EQ(requests.back().connection, 1);
    EXPECT_EQ(requests.back().value, 4);
    // Ids go on across connections: the first one used 1 and 2, the call made in between took
    // none, and this call gets 3.
    EXPECT_EQ(requests.back().reqid, 3);
    EXPECT_EQ(signals->events, (Strings{"connected", "lost", "connected"}));
}

TEST_F(SocketConductorTest, NewConnectionAttemptFailsTheCallsWrittenOnTheOldOne)
{
    startServer();
    ASSERT_TRUE(connectPolled()) << log();
    auto silent = call("Silent", 1);
    conductor->send(silent, false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return server->requestCount() == 1; }));
    // A second connect on a live connection gives up the old one. The pending call fails inside
    // connect itself, as the log is checked before any further update; its answer could not arrive
    // on the new connection.
    ASSERT_TRUE(conductor->connect(false));
    EXPECT_EQ(receiver->log, Strings{answerLost});
    EXPECT_TRUE(conductor->pending.empty());
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return conductor->state == TesseraConductor::stateConnected; })) << log();
    auto echo = call("Echo", 2);
    conductor->send(echo, false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return echo->replies == 1; }));
    EXPECT_EQ(receiver->log, (Strings{answerLost, "reply 2"}));
    EXPECT_EQ(silent->replies, 1);
}

TEST_F(SocketConductorTest, FrameCutOffByALostConnectionDoesNotSwallowTheNextConnectionsBytes)
{
    // On the first connection the server starts a 400-byte response, sends 100 bytes of it and
    // drops the connection.
    TestGameServer::Options options;
    options.onRequest = [](GameSession& session, const GameRequest& request) {
        if (request.connection == 0) {
            // The header announces 400 bytes and 100 follow, so 300 are outstanding when the
            // connection ends. If the unfinished frame were kept, the first 300 bytes of the next
            // connection would be taken as its remainder.
            session.sendRaw("type: rpcresponse reqid: " + std::to_string(request.reqid) + " length: 400\r\n" + std::string(100, 'x'));
            session.drop();
        } else {
            session.respondValue(request.reqid, request.value);
        }
    };
    startServer(std::move(options));
    ASSERT_TRUE(connectPolled()) << log();
    auto first = call("Echo", 1);
    conductor->send(first, false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return first->replies == 1; })) << log();
    EXPECT_EQ(receiver->log, Strings{answerLost});

    ASSERT_TRUE(connectPolled()) << log();
    auto second = call("Echo", 2);
    conductor->send(second, false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return second->replies == 1; })) << log();
    EXPECT_EQ(receiver->log, (Strings{answerLost, "reply 2"}));
}

TEST_F(SocketConductorTest, FailedConnectionAttemptFailsTheCallsMadeDuringIt)
{
    enum class Peer { Refusing, StallingHandshake, HangingUp, UntrustedCertificate, CertificateForAnotherName };
    const struct {
        const char* what;
        Peer peer;
    } cases[] = {
        {"connection refused", Peer::Refusing},
        {"handshake never answered", Peer::StallingHandshake},
        {"server hangs up", Peer::HangingUp},
        {"certificate from an unknown authority", Peer::UntrustedCertificate},
        {"certificate for another name", Peer::CertificateForAnotherName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the fixture, so the logs are emptied on each pass; the exact comparisons
        // below would otherwise include lines from the case before.
        guard.debugOutput().clear();
        replyOrder->clear();
        receiver->log.clear();
        LoopbackListener refusing;
        if (c.peer == Peer::Refusing) {
            server.reset();
            makeConductor(refusing.port());
        } else {
            TestGameServer::Options options;
            if (c.peer == Peer::UntrustedCertificate)
                options.credential = &certificates.unknownIssuer;
            if (c.peer == Peer::CertificateForAnotherName)
                options.credential = &certificates.wrongName;
            if (c.peer == Peer::StallingHandshake)
                options.greeting = [](int) { return TestGameServer::Greeting::StallHandshake; };
            if (c.peer == Peer::HangingUp)
                options.greeting = [](int) { return TestGameServer::Greeting::HangUp; };
            startServer(std::move(options));
        }
        // Starting the attempt succeeds in all the cases, including the refused one; the failure
        // appears during the updates that follow.
        ASSERT_TRUE(conductor->connect(false));
        // Made while the attempt is under way, they wait for it.
        auto first = call("Echo", 1);
        auto second = call("Echo", 2);
        // While an attempt is under way calls are queued, unlike in the disconnected state, where
        // they fail at once. Should the attempt fail, they must still get their endings.
        conductor->send(first, false);
        conductor->send(second, false);

        if (c.peer == Peer::StallingHandshake) {
            // Wait for the server to accept, so that the time runs out in the handshake and not in
            // the connection step before it.
            ASSERT_TRUE(pumpUntil(*conductor, [&] { return server->accepted() == 1; }));
            for (int i = 0; i < 20; ++i)
                EXPECT_TRUE(conductor->update(false));
            EXPECT_EQ(conductor->state, TesseraConductor::stateConnecting);
            EXPECT_EQ(first->replies, 0);
            // The handshake has the connect's ten seconds, no more.
            clock.advanceMs(10001);
        }
        ASSERT_TRUE(pumpUntil(*conductor, [&] { return conductor->state != TesseraConductor::stateConnecting; })) << log();
        EXPECT_EQ(conductor->state, TesseraConductor::stateDisconnected);
        EXPECT_EQ(signals->events, Strings{"connectFailed"});
        // The queued calls fail in the order they were made, and with the text for a failed
        // attempt, not the one for calls made while disconnected.
        EXPECT_EQ(*replyOrder, (std::vector<int>{1, 2}));
        EXPECT_EQ(receiver->log, (Strings{unableToConnect, unableToConnect}));
        EXPECT_TRUE(conductor->outgoing.empty());
        EXPECT_NE(log().find("reconnect failed, disconnected\nfailing all outgoing requests on connect attempt failed\n"
                             "outgoing rpc timedout -- no connection\noutgoing rpc timedout -- no connection\n"),
            std::string::npos) << log();
        EXPECT_FALSE(conductor->update(false));
        if (server) {
            // The connection is refused or broken off before requests are written, so a server
            // with a wrong certificate does not get to see the queued calls.
            EXPECT_EQ(server->requestCount(), 0u);
        }
    }
}

TEST_F(SocketConductorTest, WaitingConnectReportsFailureAndAnUnusableAddressStartsNothing)
{
    LoopbackListener refusing;
    makeConductor(refusing.port());
    // The waiting form reports the outcome itself: false here means that the attempt was made and
    // failed, and the signal is sent as in the polled form.
    EXPECT_FALSE(conductor->connect(true));
    EXPECT_EQ(occurrences("failed connecting"), 1u);
    EXPECT_EQ(conductor->state, TesseraConductor::stateDisconnected);
    EXPECT_EQ(signals->events, Strings{"connectFailed"});

    guard.debugOutput().clear();
    // A broadcast address cannot be the target of a TCP connection, so the attempt fails before it
    // begins: connect returns false without leaving a socket or a log line behind.
    makeConductor(refusing.port(), "255.255.255.255");
    EXPECT_FALSE(conductor->connect(false));
    EXPECT_EQ(conductor->state, TesseraConductor::stateDisconnected);
    EXPECT_EQ(conductor->socket, nullptr);
    EXPECT_EQ(log(), "");
}

TEST_F(SocketConductorTest, PushesReachTheHandlerRegisteredUnderTheirName)
{
    startServer();
    ASSERT_TRUE(connectPolled()) << log();
    auto first = std::make_shared<RecordingReceiver>();
    EXPECT_EQ(conductor->registerPush(std::make_shared<ValuePush>(first, "TurnProcessingStarted")), 1);
    // The two pushes that lead nowhere go ahead of the good one. Frames are read in order, so the
    // delivery of the third shows that an unregistered name and an unreadable body were both
    // passed over without ending the connection.
    server->post([](GameSession& session) {
        session.push("LobbyState", 7); // nobody registered it
        session.sendRaw(GameSession::frame("push", 0, "not a document"));
        session.push("TurnProcessingStarted", 5);
    });
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return !first->log.empty(); }));
    EXPECT_EQ(first->log, Strings{"push TurnProcessingStarted 5"});

    // A later registration of the same name takes over.
    auto second = std::make_shared<RecordingReceiver>();
    // The new registration gets an id of its own although the name is taken; the unchanged first
    // log below shows that the old handler no longer receives anything.
    EXPECT_EQ(conductor->registerPush(std::make_shared<ValuePush>(second, "TurnProcessingStarted")), 2);
    server->post([](GameSession& session) { session.push("TurnProcessingStarted", 6); });
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return !second->log.empty(); }));
    EXPECT_EQ(second->log, Strings{"push TurnProcessingStarted 6"});
    EXPECT_EQ(first->log.size(), 1u);
    EXPECT_EQ(conductor->state, TesseraConductor::stateConnected);
}

TEST_F(SocketConductorTest, TestServerReadsRequestParametersAndSendsAnyReplyAndPush)
{
    TestGameServer::Options options;
    // Answers with a struct built from both parameters as our parser read them.
    options.onRequest = [](GameSession& session, const GameRequest& request) {
        // Doubling the first parameter and returning the second lets one reply show that both were
        // read. The struct also serves as a well-formed reply of a shape the call does not expect.
        session.respondWith(request.reqid,
            wire::st({{"doubled", wire::i(2 * request.intParam(0))}, {"text", wire::s(request.stringParam(1))}}));
    };
    startServer(std::move(options));
    ASSERT_TRUE(connectPolled()) << log();
    auto made = std::make_shared<EchoCall>(receiver, "Echo", 21, "a<b & \"c\"");
    conductor->send(made, false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return made->replies == 1; }));

    const std::vector<GameRequest> echoes = server->requestsOf("Echo");
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].intParam(0), 21);
    // The angle bracket, ampersand and quotes have to be escaped by the client and restored by the
    // parser for this to match.
    EXPECT_EQ(echoes[0].stringParam(1), "a<b & \"c\"");
    // Asking for a parameter past the last one gives null, while the typed getter below falls back
    // to the value supplied by the caller.
    EXPECT_EQ(echoes[0].param(2), nullptr);
    EXPECT_EQ(echoes[0].intParam(1, -1), -1); // a string is no int
    EXPECT_TRUE(server->requestsOf("Other").empty());

    // The struct reply has no int where the call looks for one, so the call reports nothing.
    EXPECT_TRUE(receiver->log.empty());

    EXPECT_EQ(conductor->registerPush(std::make_shared<ValuePush>(receiver, "TurnProcessingStarted")), 1);
    server->pushValue("TurnProcessingStarted", wire::i(8));
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return !receiver->log.empty(); }));
    EXPECT_EQ(receiver->log, Strings{"push TurnProcessingStarted 8"});
}

TEST_F(SocketConductorTest, PushRegistrationsAreReplacedAndDroppedByTheirIds)
{
    // Registration needs no connection, so no server is started and the port number is not put to
    // use.
    makeConductor(1);
    std::weak_ptr<TesseraReceiver> replacedReceiver;
    {
        auto early = std::make_shared<RecordingReceiver>();
        // The weak pointer watches the receiver without holding it. After this block the
        // registration is what keeps it alive, so it expires as soon as the later ChatDelta
        // registration replaces the first.
        replacedReceiver = early;
        EXPECT_EQ(conductor->registerPush(std::make_shared<ValuePush>(early, "ChatDelta")), 1);
    }
    auto leaving = std::make_shared<RecordingReceiver>();
    EXPECT_EQ(conductor->registerPush(std::make_shared<ValuePush>(leaving, "ReceiveChat")), 2);
    EXPECT_EQ(conductor->registerPush(std::make_shared<ValuePush>(leaving, "AddedToChat")), 3);
    auto staying = std::make_shared<RecordingReceiver>();
    EXPECT_EQ(conductor->registerPush(std::make_shared<ValuePush>(staying, "ChatDelta")), 4);
    EXPECT_TRUE(replacedReceiver.expired());
    // Registering tells the receiver its ids, which is how it can later give up its own
    // registrations without knowing their names.
    EXPECT_EQ(leaving->pushIds(), (std::vector<int>{2, 3}));

    leaving->dropPushes();
    // Drops go by id, not by name. Id 1 once stood for ChatDelta, which now has id 4, so a late
    // drop of the old registration must leave the new one alone.
    conductor->queuePushDrop(1); // the replaced registration: matches nothing now
    conductor->update(false);
    EXPECT_EQ(log(), "dropping push rpc for ReceiveChat id: 2\ndropping push rpc for AddedToChat id: 3\n");
    ASSERT_EQ(conductor->pushes.size(), 1u);
    EXPECT_EQ(conductor->pushes.at("ChatDelta").id, 4);
    EXPECT_TRUE(leaving->pushIds().empty());
    // The sole reference left is the local one, so dropping the registrations also released the
    // receiver.
    EXPECT_EQ(leaving.use_count(), 1);

    // A second update must not repeat the drops. The registration after it gets id 5, so freed ids
    // are not handed out again.
    conductor->update(false);
    EXPECT_EQ(occurrences("dropping push rpc for ReceiveChat id: 2"), 1u);
    EXPECT_EQ(conductor->registerPush(std::make_shared<ValuePush>(leaving, "ReceiveChat")), 5);
}

TEST_F(SocketConductorTest, PeriodicCallRunsFromTheFirstConnectedUpdateAndThenEveryInterval)
{
    startServer();
    auto ping = call("Ping", 9);
    // Added while disconnected. The update below neither sends nor queues it, as the empty queue
    // shows, so no stale call waits for the connection.
    conductor->addPeriodicRpc(60, ping);
    clock.setSeconds(1000);
    EXPECT_FALSE(conductor->update(false));
    EXPECT_TRUE(conductor->outgoing.empty());

    ASSERT_TRUE(connectPolled()) << log();
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return ping->replies == 1; }));
    // The first run was at 1000 with an interval of 60, so at 1059 nothing is due however many
    // updates run, and at 1060 the next one is.
    clock.setSeconds(1059);
    for (int i = 0; i < 50; ++i)
        conductor->update(false);
    EXPECT_EQ(server->requestCount(), 1u);
    clock.setSeconds(1060);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return ping->replies == 2; }));
    const std::vector<GameRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].reqid, 1);
    // The same call object is sent again under a new id; its reply count goes from 1 to 2.
    EXPECT_EQ(requests[1].reqid, 2);
    EXPECT_EQ(requests[1].method, "Ping");
}

TEST_F(SocketConductorTest, CloseEndsTheConnectionAndFailsPendingCalls)
{
    startServer();
    ASSERT_TRUE(connectPolled()) << log();
    auto silent = call("Silent", 1);
    conductor->send(silent, false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return server->requestCount() == 1; }));
    // close signals at once but leaves the pending call alone. The next update fails it, and the
    // one after that must not fail it a second time.
    conductor->close();
    EXPECT_EQ(signals->events, (Strings{"connected", "closed"}));
    EXPECT_EQ(silent->replies, 0);
    EXPECT_FALSE(conductor->update(false));
    EXPECT_EQ(receiver->log, Strings{answerLost});
    EXPECT_FALSE(conductor->update(false));
    EXPECT_EQ(silent->replies, 1);
}

namespace {

// Made-up pushes as the offline game runner gives them: the queued ones, one per request.
class QueuedPushes : public LocalPushSource {
public:
    // Hands over the oldest name with a tree of method, params, param and an integer. The integer
    // is the number of names left after removal, so two queued names give 1 and then 0. False
    // means there is nothing to deliver, and both outputs stay untouched.
    bool makeLocalTurnPush(std::unique_ptr<XmlNode>& element, std::string& name) override
    {
        if (names.empty())
            return false;
        name = names.front();
        names.erase(names.begin());
        auto method = std::make_unique<XmlTag>("method");
        auto params = std::make_unique<XmlTag>("params");
        auto param = std::make_unique<XmlTag>("param");
        // Built from the inside out, because a moved child belongs to its parent and can no longer
        // be reached through the local pointer.
        param->addChild(std::make_unique<XmlInt>(static_cast<int32_t>(names.size())));
        params->addChild(std::move(param));
        method->addChild(std::move(params));
        element = std::move(method);
        return true;
    }
    std::vector<std::string> names;
};

} // namespace

TEST_F(SocketConductorTest, OfflineGameAnswersCallsLocallyAndDeliversMadeUpPushes)
{
    makeConductor(1);
    auto pushes = std::make_shared<QueuedPushes>();
    pushes->names = {"TurnProcessingStarted", "TurnProcessingCompleted"};
    conductor->setLocalPushSource(pushes);
    conductor->registerPush(std::make_shared<ValuePush>(receiver, "TurnProcessingStarted"));
    // This update must not take a push from the source, or TurnProcessingStarted would be gone
    // before the offline game begins.
    conductor->update(false);
    EXPECT_TRUE(receiver->log.empty()); // not in an offline game yet

    conductor->localGame = true;
    auto answering = call("SubmitOrders", 4);
    answering->local = EchoCall::Local::Answer;
    // The waiting send returns true with no connection at all, because the call answers itself.
    // Its reply is the negated value, -4 in the log, which sets it apart from a server echo.
    EXPECT_TRUE(conductor->send(answering, true));
    EXPECT_EQ(answering->replies, 1);
    auto refusing = call("GetPlayerGameState", 5);
    refusing->local = EchoCall::Local::Refuse;
    // A call refused by the offline game makes send return false, and no line for it appears in
    // the log below.
    EXPECT_FALSE(conductor->send(refusing, false));
    // A call the offline game does not answer needs the server, and no connection is up.
    auto chat = call("SendChat", 6);
    EXPECT_TRUE(conductor->send(chat, false));
    EXPECT_EQ(chat->replies, 1);
    EXPECT_TRUE(conductor->outgoing.empty());

    // One update takes one push from the source. One name is still queued at that point, hence the
    // 1 at the end of the push line.
    conductor->update(false);
    // Its own code, which the pages read as "this needs the server", not as a lost connection.
    EXPECT_EQ(receiver->log, (Strings{"reply -4", "fault 5 not connected to the server", "push TurnProcessingStarted 1"}));
    conductor->update(false); // TurnProcessingCompleted: nobody registered it
    // The source is empty by now, so this step checks that an update without a push changes
    // nothing.
    conductor->update(false);
    EXPECT_EQ(receiver->log.size(), 3u);
    EXPECT_TRUE(pushes->names.empty());
}


TEST_F(SocketConductorTest, RequestsHeldBackByABusyConnectionReachTheServerWholeAndInOrder)
{
    ASSERT_TRUE(backUpWrites()) << log();
    const std::vector<std::shared_ptr<EchoCall>>& calls = bulk;
    // A request the TLS layer took only in part holds back those behind it.
    EXPECT_FALSE(conductor->outgoing.empty());
    EXPECT_FALSE(conductor->pending.empty());

    server->pauseReading(false);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return replyOrder->size() == calls.size(); })) << log();
    // Requests are framed by length, so resuming a half-written one at the wrong byte would garble
    // it and those after it. No malformed input and ids without a gap show that the stream stayed
    // whole.
    EXPECT_EQ(server->malformed(), 0);
    const std::vector<GameRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(requests[i].reqid, static_cast<int>(i) + 1);
        EXPECT_EQ(requests[i].value, static_cast<int>(i) + 1);
        EXPECT_EQ(calls[i]->replies, 1);
        EXPECT_EQ(calls[i]->result, calls[i]->value());
    }
    EXPECT_EQ(conductor->state, TesseraConductor::stateConnected);
}

TEST_F(SocketConductorTest, ConnectionDroppedWhileAFlushWaitsIsFoundLost)
{
    ASSERT_TRUE(backUpWrites()) << log();
    const std::vector<std::shared_ptr<EchoCall>>& calls = bulk;
    // Taken before the drop as a lower limit; calls written between here and the loss add to it.
    const size_t written = conductor->pending.size();
    ASSERT_GT(written, 0u);

    server->post([](GameSession& session) { session.drop(); });
    // The first step that fails has already found the connection down.
    bool stepFailed = false;
    // The flag stays set once an update has failed, so the condition itself makes no further step
    // and the state examined below is the one that step left behind.
    ASSERT_TRUE(pumpUntil(*conductor, [&] {
        if (stepFailed)
            return true;
        stepFailed = !conductor->update(false);
        return stepFailed;
    })) << log();
    EXPECT_EQ(conductor->state, TesseraConductor::stateDisconnected);
    EXPECT_EQ(signals->events, (Strings{"connected", "lost"}));
    EXPECT_TRUE(conductor->pending.empty());
    // Every call got its ending, in the order made: the written ones as lost answers, the rest as
    // not connected, none left for another connection. The kernel may have taken a few more calls
    // before the drop reached the client (its send buffer grows on a busy machine), so the written
    // ones are a front part of the calls at least as long as before the drop.
    ASSERT_EQ(replyOrder->size(), calls.size());
    size_t failedWritten = 0;
    // Counts the calls at the front that failed as lost answers. The loop below then requires all
    // later ones to have the other fault, so a mixed order cannot pass.
    while (failedWritten < calls.size() && calls[failedWritten]->faultCode == LocalFault::answerLost)
        ++failedWritten;
    EXPECT_GE(failedWritten, written);
    // At least one call must have stayed unwritten, or the second kind of ending would go
    // unchecked.
    EXPECT_LT(failedWritten, calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i]->replies, 1) << "call " << i;
        // The unwritten calls carry the code for being unable to connect together with the
        // not-connected text, the same pair as a call made while disconnected.
        EXPECT_EQ(calls[i]->faultCode, i < failedWritten ? LocalFault::answerLost : LocalFault::unableToConnect);
        EXPECT_EQ(calls[i]->faultString, i < failedWritten ? LocalFault::answerLostText : LocalFault::notConnectedText)
            << "call " << i;
        EXPECT_EQ((*replyOrder)[i], static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(conductor->outgoing.empty());
    EXPECT_FALSE(conductor->update(false));
}

TEST_F(SocketConductorTest, ConnectionWhoseServerTakesNoDataForTooLongIsFoundLost)
{
    ASSERT_TRUE(backUpWrites()) << log();
    const std::vector<std::shared_ptr<EchoCall>>& calls = bulk;
    // Pumping goes on until the retry is logged, and more calls may be written meanwhile; the
    // count of written calls is therefore taken afterwards.
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return occurrences("should retry") == 1; })) << log();
    const size_t written = conductor->pending.size();

    // At exactly ten seconds without progress the connection still stands, and twenty updates
    // neither end it nor log the retry again.
    clock.advanceMs(10000);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(conductor->update(false));
    EXPECT_EQ(conductor->state, TesseraConductor::stateConnected);
    EXPECT_EQ(occurrences("should retry"), 1u);

    // Past the stall limit the connection is lost: the written calls fail, then the rest, which never
    // go out on a new connection.
    clock.advanceMs(1000);
    // Now eleven seconds have passed. The same update finds the stall, reports the loss and ends
    // all the calls, which is why the checks below follow without any pumping.
    EXPECT_FALSE(conductor->update(false));
    EXPECT_EQ(occurrences("server takes no data, connection lost"), 1u);
    EXPECT_EQ(signals->events, (Strings{"connected", "lost"}));
    ASSERT_EQ(replyOrder->size(), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i]->faultCode, i < written ? LocalFault::answerLost : LocalFault::unableToConnect);
        EXPECT_EQ(calls[i]->faultString, i < written ? LocalFault::answerLostText : LocalFault::notConnectedText)
            << "call " << i;
    }
    EXPECT_TRUE(conductor->outgoing.empty());
}
