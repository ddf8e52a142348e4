/*
 * Runs the TLS client socket against servers on the loopback interface and checks its state, its
 * results and its log. Connecting takes repeated calls: start() brings the socket from Idle to
 * Connecting, then update() carries it through Handshake to Connected, or back to Idle on failure.
 * The socket's time-outs follow the engine's clock, which tests advance by hand, while waits for
 * threads and the network use real time. Server sessions run on another thread, so what they
 * record is read after join(). To make a system call fail, a test installs ScriptedSockets before
 * it connects.
 */
#include "brask/io/SSLSocketClient.h"
#include "platform/PosixSockets.h"
#include "support/LoopbackListener.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using vx::SSLSocket;
using vx::SSLSocketClient;
using vx::TlsSettings;
using vx::test::Credential;
using vx::test::TlsTestServer;

namespace {

// One authority the client trusts, one it does not, and server certificates made by them.
struct Certificates {
    // Members are initialised in the order they are declared, so the authorities must stay above
    // the certificates they sign, and folder above caFile.
    Credential authority = vx::test::makeAuthority("Test Authority");
    Credential stranger = vx::test::makeAuthority("Unknown Authority");
    Credential server = vx::test::makeServerCredential(authority, "DNS:localhost,IP:127.0.0.1");
    Credential wrongName = vx::test::makeServerCredential(authority, "DNS:elsewhere.test");
    // Valid from ten days ago until yesterday, so the dates are the only thing wrong with it.
    Credential expired = vx::test::makeServerCredential(authority, "DNS:localhost", -10 * vx::test::oneDay, -vx::test::oneDay);
    Credential unknownIssuer = vx::test::makeServerCredential(stranger, "DNS:localhost");
    vx::test::TempDir folder;
    std::string caFile = folder.file("authority.pem");

    // Only the trusted authority goes into the file; the stranger stays unknown to a client that
    // loads it.
    Certificates() { vx::test::writeCertificate(authority.certificate.get(), caFile); }
};

// Sleeps a little between the steps of a non-blocking loop; the engine's clock stays where it is.
void breathe()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Waits (bounded) for a condition that another thread or the network brings about.
template <typename Condition>
bool eventually(Condition condition)
{
    // Real time, not the engine's clock. A try sleeps for at least 1 ms, so 100000 tries would
    // take 100 seconds or more and the 60-second deadline normally ends the wait first. The
    // condition runs again on every try, so it may do work, as drive() does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < 100000 && std::chrono::steady_clock::now() < deadline; ++i) {
        if (condition())
            return true;
        breathe();
    }
    return false;
}

// Shares one set of certificates between the tests and gives them the steps for starting a
// connection and driving it to its end.
class SSLSocketTest : public ::testing::Test {
protected:
    // Keys take a moment to make: one set serves every test.
    static void SetUpTestSuite() { certificates = std::make_unique<Certificates>(); }
    static void TearDownTestSuite() { certificates.reset(); }

    // Names the test authority's file. A default TlsSettings leaves only the system's store, which
    // does not know this authority.
    TlsSettings trusting() const { return TlsSettings{certificates->caFile}; }

    // Starts a connection as the server connection does: idle, connect, connecting.
    static bool start(SSLSocket& socket, uint16_t port, const std::string& host = "localhost")
    {
        socket.setState(SSLSocket::Idle);
        if (!socket.connect(vx::test::loopback, port, host))
            return false;
        // Reached only when connect has the connection under way; after a failure the caller gets
        // false and must not drive the socket.
        socket.setState(SSLSocket::Connecting);
        return true;
    }

    // The result of drive(). updates counts the calls to update(), including the last one;
    // connected stays false both on failure and when the wait runs out.
    struct Outcome {
        bool connected = false;
        int updates = 0;
    };

    // Updates until connected or failed, bounded in count and time.
    static Outcome drive(SSLSocket& socket)
    {
        Outcome outcome;
        eventually([&] {
            ++outcome.updates;
            bool connected = false;
            const bool alive = socket.update(connected);
            outcome.connected = alive && connected;
            // Stops on failure too, since further updates of a failed socket would only use up the
            // time limit.
            return !alive || connected;
        });
        return outcome;
    }

    std::string log() { return guard.debugOutput().text(); }
    // The added line break ties the match to the end of a line, so a longer line that merely
    // begins with the text does not count.
    bool logged(const std::string& line) { return log().find(line + "\n") != std::string::npos; }

    static inline std::unique_ptr<Certificates> certificates;
    vx::test::PlatformGuard guard;
};

// Reads exactly size bytes on the server's side (blocking, bounded by the socket's time-out).
std::string serverRead(SSL* ssl, size_t size)
{
    std::string got;
    char buffer[1024];
    while (got.size() < size) {
        // Asks for no more than is still missing, so later bytes stay in the session for the next
        // read.
        const int n = SSL_read(ssl, buffer, static_cast<int>(std::min(sizeof buffer, size - got.size())));
        // A closed, failed or timed-out read ends the loop, and the result is then shorter than
        // size.
        if (n <= 0)
            break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

// A byte depends only on its position in the stream, so chunks made separately join up: pattern(0,
// 3) followed by pattern(3, 3) equals pattern(0, 6). The division by 251 keeps the data from
// repeating every 256 bytes: byte 0 is 0, but byte 256 is (1792 + 1) & 0xff = 1. A lost or shifted
// block therefore shows.
std::string pattern(size_t offset, size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(((offset + i) * 7 + (offset + i) / 251) & 0xff);
    return bytes;
}

} // namespace

TEST_F(SSLSocketTest, ConnectsOverSeveralUpdatesThenWritesAndReadsThroughTheChain)
{
    const std::string reply = pattern(0, 10000);
    std::string request;
    // The session first waits for five bytes and only then replies, so the arrival of the reply
    // also proves that the client's flush sent them.
    TlsTestServer server(TlsTestServer::speaking(certificates->server, [&](SSL* ssl) {
        request = serverRead(ssl, 5);
        SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
    }));
    SSLSocketClient socket(trusting());
    ASSERT_TRUE(start(socket, server.port()));
    const Outcome outcome = drive(socket);
    ASSERT_TRUE(outcome.connected) << log();
    EXPECT_GE(outcome.updates, 2); // connection and TLS set-up, then at least one handshake step
    EXPECT_EQ(socket.state(), SSLSocket::Connected);
    bool connected = false;
    // Updating a connected socket is harmless and keeps reporting the connection.
    EXPECT_TRUE(socket.update(connected));
    EXPECT_TRUE(connected);
    // A quick server may complete the handshake within the set-up's first step; the step after
    // that reports it again and connects.
    const std::string opening = "async connect complete\nsocket connected, connecting ssl\nhandshake completed!\n";
    EXPECT_TRUE(log() == opening || log() == opening + "handshake completed!\n") << log();

    char buffer[SSLSocket::readSize];
    int count = -1;
    // Nothing has been sent yet. Having no data counts as success with a count of 0; false is kept
    // for a broken connection.
    EXPECT_TRUE(socket.read(buffer, count, 0));
    EXPECT_EQ(count, 0);

    ASSERT_NE(socket.chain(), nullptr);
    EXPECT_EQ(BIO_write(socket.chain(), "hello", 5), 5);
    EXPECT_TRUE(socket.flush());

    std::string got;
    int largest = 0;
    // One read returns at most a buffer full and may return nothing, so the 10000 bytes are
    // gathered over several reads.
    eventually([&] {
        EXPECT_TRUE(socket.read(buffer, count, 1));
        got.append(buffer, static_cast<size_t>(count));
        largest = std::max(largest, count);
        return got.size() >= reply.size();
    });
    EXPECT_EQ(got, reply);
    // At least one read must have filled the buffer completely, and none may report more than it
    // holds.
    EXPECT_EQ(largest, SSLSocket::readSize);
    // The server's thread writes request, so it may be compared only after this join.
    server.join();
    EXPECT_EQ(request, "hello");
    EXPECT_EQ(log().find("flush"), std::string::npos) << log();
}

// Each row changes one thing about the certificate, the host asked for or the trusted authorities.
// A refusal must name its reason in the log, leave the socket Idle and stop the server's handshake
// as well.
TEST_F(SSLSocketTest, ServerMustProveItsNameWithATrustedUnexpiredCertificate)
{
    const struct {
        const char* what;
        const Credential* credential;
        const char* host;
        bool trustTestAuthority;
        const char* reason; // null when the connection succeeds
    } cases[] = {
        {"right name", &certificates->server, "localhost", true, nullptr},
        {"right address", &certificates->server, "127.0.0.1", true, nullptr},
        {"wrong name", &certificates->wrongName, "localhost", true, "hostname mismatch"},
        {"address not in certificate", &certificates->wrongName, "127.0.0.1", true, "IP address mismatch"},
        {"unknown authority", &certificates->unknownIssuer, "localhost", true, "unable to get local issuer certificate"},
        {"expired", &certificates->expired, "localhost", true, "certificate has expired"},
        {"system store only", &certificates->server, "localhost", false, "unable to get local issuer certificate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        guard.debugOutput().clear();
        // The session waits for one byte that the client never sends, which keeps the server's
        // side open while the client connects.
        TlsTestServer server(TlsTestServer::speaking(*c.credential, [](SSL* ssl) { serverRead(ssl, 1); }));
        // Declared after the server and so destroyed before it, which closes the connection and
        // ends the session's wait.
        SSLSocket socket(c.trustTestAuthority ? trusting() : TlsSettings{});
        ASSERT_TRUE(start(socket, server.port(), c.host));
        const Outcome outcome = drive(socket);
        if (c.reason == nullptr) {
            EXPECT_TRUE(outcome.connected) << log();
            continue;
        }
        EXPECT_FALSE(outcome.connected);
        EXPECT_EQ(socket.state(), SSLSocket::Idle);
        EXPECT_TRUE(logged("handshake error")) << log();
        EXPECT_TRUE(logged(std::string("server certificate not accepted: ") + c.reason)) << log();
        // Starts as true to show that update() clears it on a failed socket.
        bool connected = true;
        EXPECT_FALSE(socket.update(connected));
        EXPECT_FALSE(connected);
        server.join();
        EXPECT_FALSE(server.handshakeDone());
    }
}

// Without the authority file or a name to check, the peer could not be verified, so the attempt
// must end before TLS starts. The null chain at the end shows that there was never anything to
// write through.
TEST_F(SSLSocketTest, WithoutAuthorityFileOrServerNameNothingIsSentOverTls)
{
    const std::string missing = certificates->caFile + ".missing";
    const struct {
        TlsSettings settings;
        const char* host;
        std::string reason;
    } cases[] = {
        {TlsSettings{missing}, "localhost", "error reading certificate authorities from " + missing},
        {trusting(), "", "no server name to check the certificate against"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        guard.debugOutput().clear();
        TlsTestServer server(TlsTestServer::speaking(certificates->server));
        SSLSocket socket(c.settings);
        ASSERT_TRUE(start(socket, server.port(), c.host));
        EXPECT_FALSE(drive(socket).connected);
        EXPECT_EQ(socket.state(), SSLSocket::Idle);
        EXPECT_TRUE(logged(c.reason)) << log();
        EXPECT_EQ(socket.chain(), nullptr);
    }
}

TEST_F(SSLSocketTest, ServerThatNeverAnswersTimesOutAfterTenSeconds)
{
    vx::test::LoopbackListener listener;
    // Keeps the TCP connection from completing, so the socket stays in Connecting and the log
    // holds no line but the time-out.
    listener.stall();
    SSLSocket socket(trusting());
    ASSERT_TRUE(start(socket, listener.port()));
    bool connected = false;
    EXPECT_TRUE(socket.update(connected));
    // The limit is exact: at 9999 ms the attempt is still alive, and one more millisecond makes
    // 10000 and ends it.
    guard.clock().advanceMs(9999);
    EXPECT_TRUE(socket.update(connected));
    EXPECT_FALSE(connected);
    guard.clock().advanceMs(1);
    EXPECT_FALSE(socket.update(connected));
    EXPECT_EQ(log(), "connection timed out\n");
}

// The ten seconds cover connection and handshake together: 6000 ms pass before the handshake and
// 3999 + 1 ms during it. A limit that started afresh with the handshake would not end until 16000
// ms.
TEST_F(SSLSocketTest, ServerThatNeverSpeaksTlsTimesOutCountedFromTheStart)
{
    TlsTestServer server(TlsTestServer::silent());
    SSLSocket socket(trusting());
    ASSERT_TRUE(start(socket, server.port()));
    guard.clock().advanceMs(6000);
    bool connected = false;
    // Ends on failure as well as on reaching the handshake; the state check that follows tells the
    // two apart.
    ASSERT_TRUE(eventually([&] { return !socket.update(connected) || socket.state() == SSLSocket::Handshake; }));
    ASSERT_EQ(socket.state(), SSLSocket::Handshake) << log();

    guard.clock().advanceMs(3999);
    // Several updates with real pauses between them show that repeated calls and real time do not
    // use up the limit.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(socket.update(connected));
        breathe();
    }
    EXPECT_EQ(socket.state(), SSLSocket::Handshake);
    guard.clock().advanceMs(1);
    EXPECT_FALSE(socket.update(connected));
    EXPECT_EQ(socket.state(), SSLSocket::Idle);
    EXPECT_TRUE(logged("handshake timed out")) << log();
}

// A plain HTTP answer is no TLS record, so the handshake fails on it at once, without the engine's
// clock having to move.
TEST_F(SSLSocketTest, ServerAnsweringSomethingElseIsAHandshakeError)
{
    TlsTestServer server(TlsTestServer::silent("HTTP/1.0 400 Bad Request\r\n\r\n"));
    SSLSocket socket(trusting());
    ASSERT_TRUE(start(socket, server.port()));
    EXPECT_FALSE(drive(socket).connected);
    EXPECT_EQ(socket.state(), SSLSocket::Idle);
    EXPECT_TRUE(logged("handshake error")) << log();
}

TEST_F(SSLSocketTest, RefusedConnectionIsReportedWithoutWaitingForTheTimeOut)
{
    vx::test::LoopbackListener closedPort; // bound, never listening
    SSLSocket socket(trusting());
    const std::string refused = "[" + std::to_string(ECONNREFUSED) + "]" + std::strerror(ECONNREFUSED) + "\n";
    // The system may report the refusal from connect itself or only later, when the socket is
    // polled. Both are correct, and they differ in the log line and in where the attempt ends.
    if (!start(socket, closedPort.port())) {
        EXPECT_EQ(log(), "error initiating async connection: " + refused);
        return;
    }
    EXPECT_FALSE(drive(socket).connected);
    EXPECT_EQ(socket.state(), SSLSocket::Idle);
    EXPECT_EQ(log(), "error connecting: " + refused);
    bool connected = false;
    EXPECT_FALSE(socket.update(connected));
}

TEST_F(SSLSocketTest, FlushThatWouldBlockIsRetriedByTheNextRead)
{
    // Set by the test's thread and read by the server's, hence atomic. received needs no such
    // care, because the test looks at it only after join().
    std::atomic<bool> drain{false};
    std::string received;
    TlsTestServer::Options options = TlsTestServer::speaking(certificates->server, [&](SSL* ssl) {
        eventually([&] { return drain.load(); });
        char buffer[16384];
        // Runs until SSL_read returns 0 or less, which happens when the client closes its side.
        for (int n; (n = SSL_read(ssl, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<size_t>(n));
    });
    // A small receive buffer fills early, so the client is blocked after less data.
    options.receiveBuffer = 4096;
    TlsTestServer server(std::move(options));
    auto socket = std::make_unique<SSLSocket>(trusting());
    ASSERT_TRUE(start(*socket, server.port()));
    ASSERT_TRUE(drive(*socket).connected) << log();

    // The server reads nothing, so the chain fills and the socket stops taking bytes.
    size_t written = 0;
    // At most 16384 chunks of 16384 bytes, 256 MiB in all, so the loop ends even if the socket
    // never blocks.
    for (int i = 0; i < 16384 && !socket->flushRetryPending(); ++i) {
        // Starts at the number of bytes accepted so far. If the chain takes only 10000 bytes of
        // the first chunk, the next one begins with byte 10000 and the stream has no gap.
        const std::string chunk = pattern(written, 16384);
        const int n = BIO_write(socket->chain(), chunk.data(), static_cast<int>(chunk.size()));
        if (n > 0)
            written += static_cast<size_t>(n);
        // A flush that would block still returns true; flushRetryPending() is what tells that data
        // is left over.
        ASSERT_TRUE(socket->flush());
    }
    ASSERT_TRUE(socket->flushRetryPending()) << written;
    EXPECT_TRUE(logged("flush needs retry"));
    EXPECT_FALSE(logged("retry flush succeeded"));

    drain = true;
    char buffer[SSLSocket::readSize];
    int count = 0;
    EXPECT_TRUE(eventually([&] {
        // The server sends nothing, so the count stays 0. These reads are made for their side
        // effect, which is to try the pending flush again.
        EXPECT_TRUE(socket->read(buffer, count, 0));
        EXPECT_EQ(count, 0);
        return !socket->flushRetryPending();
    }));
    EXPECT_TRUE(logged("retry flush succeeded")) << log();
    EXPECT_EQ(log().find("flush failed"), std::string::npos);

    // The socket has to go before the join: its closing ends the server's read loop, for which
    // join() would otherwise keep waiting.
    socket.reset();
    server.join();
    // The server must have received exactly what the chain accepted, so the blocked flush neither
    // lost nor repeated bytes.
    EXPECT_EQ(received.size(), written);
    EXPECT_TRUE(received == pattern(0, written));
}

TEST_F(SSLSocketTest, ServerThatLeavesEndsReadsAndFlushesWithErrors)
{
    TlsTestServer server(TlsTestServer::speaking(certificates->server));
    SSLSocket socket(trusting());
    ASSERT_TRUE(start(socket, server.port()));
    ASSERT_TRUE(drive(socket).connected) << log();
    // Once the server's thread is done, the end of the connection is certain and the read below
    // cannot run ahead of it.
    server.join(); // the server has closed its side

    char buffer[SSLSocket::readSize];
    int count = 0;
    // A closed connection gives false, unlike an open one without data, which gives true. The
    // count is 0 in both cases.
    EXPECT_FALSE(socket.read(buffer, count, 1));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(logged("error in ssl read")) << log();

    // Writing to the closed connection fails instead of ending the process.
    bool flushed = true;
    // The first writes can still succeed, because the system takes bytes until it learns that the
    // peer is gone. Hence the repeated tries, with a pause between them.
    for (int i = 0; i < 100 && flushed; ++i) {
        BIO_write(socket.chain(), "order", 5);
        flushed = socket.flush();
        breathe();
    }
    EXPECT_FALSE(flushed);
    EXPECT_TRUE(logged("flush failed")) << log();
}

namespace {

// The system's sockets with one call made to fail or to answer at once.
class ScriptedSockets : public vx::platform::PosixSockets {
public:
    bool failNonBlocking = false;
    // Waits for a connection in progress and reports it as Connected, to imitate one that
    // completes inside connect.
    bool connectAtOnce = false;
    int failWait = 0; // the error number a wait for writing fails with; 0: it does not
    int failConnect = 0; // the error number connect fails with; 0: it does not
    // Counts the close calls, so that a test can see both a forgotten close and a second one.
    int closed = 0;
    std::vector<bool> modes; // every non-blocking switch asked for

    vx::platform::SocketError setNonBlocking(vx::platform::SocketHandle socket, bool on) override
    {
        // Recorded before the failure below, so switches that are refused appear in the list too.
        modes.push_back(on);
        if (failNonBlocking)
            return {EINVAL, std::strerror(EINVAL)};
        return PosixSockets::setNonBlocking(socket, on);
    }
    vx::platform::ConnectStatus connect(vx::platform::SocketHandle socket, uint32_t address, uint16_t port,
        vx::platform::SocketError& error) override
    {
        // Fails before the system is asked, so no connection attempt leaves the machine.
        if (failConnect != 0) {
            error = {failConnect, std::strerror(failConnect)};
            return vx::platform::ConnectStatus::Failed;
        }
        auto status = PosixSockets::connect(socket, address, port, error);
        // This wait goes through the override below, so failWait applies to it as well. If the
        // socket is not ready within 5000 ms, the status stays InProgress.
        if (connectAtOnce && status == vx::platform::ConnectStatus::InProgress &&
            waitWritable(socket, 5000, error) == vx::platform::SocketWait::Ready)
            status = vx::platform::ConnectStatus::Connected;
        return status;
    }
    vx::platform::SocketWait waitWritable(
        vx::platform::SocketHandle socket, uint32_t timeoutMs, vx::platform::SocketError& error) override
    {
        if (failWait != 0) {
            error = {failWait, std::strerror(failWait)};
            return vx::platform::SocketWait::Failed;
        }
        return PosixSockets::waitWritable(socket, timeoutMs, error);
    }
    void close(vx::platform::SocketHandle socket) override
    {
        ++closed;
        PosixSockets::close(socket);
    }
};

} // namespace

TEST_F(SSLSocketTest, FailingToSwitchToNonBlockingEndsTheAttempt)
{
    auto scripted = std::make_unique<ScriptedSockets>();
    // The platform takes over ownership below, so the test keeps a reference through which it can
    // read the counters later.
    ScriptedSockets& sockets = *scripted;
    sockets.failNonBlocking = true;
    vx::platform::Platform::instance().setSockets(std::move(scripted));
    vx::test::LoopbackListener listener;
    listener.listen();
    {
        SSLSocket socket(trusting());
        EXPECT_FALSE(start(socket, listener.port()));
        // The failed start already closes the handle, and the same count after the block shows
        // that the destructor does not close it again.
        EXPECT_EQ(sockets.closed, 1);
    }
    EXPECT_EQ(sockets.closed, 1);
    EXPECT_EQ(log(), "error setting non-blocking mode: [" + std::to_string(EINVAL) + "]" + std::strerror(EINVAL) + "\n");
    // Nobody is waiting to be accepted: the attempt ended before connecting.
    EXPECT_FALSE(listener.accept(0));
}

TEST_F(SSLSocketTest, ConnectionThatFailsToStartIsReportedAndTheSocketMadeBlockingAgain)
{
    auto scripted = std::make_unique<ScriptedSockets>();
    ScriptedSockets& sockets = *scripted;
    sockets.failConnect = ENETUNREACH;
    vx::platform::Platform::instance().setSockets(std::move(scripted));
    SSLSocket socket(trusting());
    // No listener is needed on this port, since the scripted connect fails without using the
    // network.
    EXPECT_FALSE(start(socket, 1178));
    // Switched to non-blocking for the attempt and back once it had failed.
    EXPECT_EQ(sockets.modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(log(),
        "error initiating async connection: [" + std::to_string(ENETUNREACH) + "]" + std::strerror(ENETUNREACH) + "\n");
}

// A connection that completes inside connect skips the waiting but not the TLS handshake, so the
// socket still has to be driven before it counts as connected.
TEST_F(SSLSocketTest, ImmediateConnectionGoesOnToTheHandshake)
{
    auto scripted = std::make_unique<ScriptedSockets>();
    scripted->connectAtOnce = true;
    vx::platform::Platform::instance().setSockets(std::move(scripted));
    TlsTestServer server(TlsTestServer::speaking(certificates->server));
    SSLSocket socket(trusting());
    ASSERT_TRUE(start(socket, server.port()));
    EXPECT_EQ(log(), "immediate connection, must be local socket\n");
    EXPECT_TRUE(drive(socket).connected) << log();
}

TEST_F(SSLSocketTest, ConnectWhosePollFailsEndsAtOnce)
{
    auto scripted = std::make_unique<ScriptedSockets>();
    ScriptedSockets& sockets = *scripted;
    vx::platform::Platform::instance().setSockets(std::move(scripted));
    vx::test::LoopbackListener listener;
    listener.stall();
    SSLSocket socket(trusting());
    ASSERT_TRUE(start(socket, listener.port()));
    // Set only after the start, so that it is the poll inside update() that fails and not the
    // connect.
    sockets.failWait = EBADF;
    bool connected = true;
    EXPECT_FALSE(socket.update(connected));
    EXPECT_FALSE(connected);
    EXPECT_EQ(socket.state(), SSLSocket::Idle);
    EXPECT_EQ(log(), "error connecting: [" + std::to_string(EBADF) + "]" + std::strerror(EBADF) + "\n");
}

// The row with TLS 1.2 is the control: it runs the same set-up and connects, so the other two rows
// are refused for their version alone.
TEST_F(SSLSocketTest, ServerOfferingOnlyTlsOlderThanOnePointTwoIsRefused)
{
    struct Case {
        int serverMax;
        bool connects;
    };
    for (const Case c : {Case{TLS1_1_VERSION, false}, Case{TLS1_VERSION, false}, Case{TLS1_2_VERSION, true}}) {
        SCOPED_TRACE(c.serverMax);
        guard.debugOutput().clear();
        TlsTestServer::Options options = TlsTestServer::speaking(certificates->server);
        options.maxVersion = c.serverMax;
        TlsTestServer server(std::move(options));
        SSLSocket socket(trusting());
        ASSERT_TRUE(start(socket, server.port()));
        // A refusal must show on both sides: the client logs a handshake error and goes Idle, and
        // the server below has not completed a handshake.
        EXPECT_EQ(drive(socket).connected, c.connects) << log();
        if (!c.connects) {
            EXPECT_TRUE(logged("handshake error")) << log();
            EXPECT_EQ(socket.state(), SSLSocket::Idle);
        }
        socket.setState(SSLSocket::Idle);
        server.join();
        EXPECT_EQ(server.handshakeDone(), c.connects);
    }
}

TEST_F(SSLSocketTest, ServerNameIsSentForANameAndNotForAnAddress)
{
    for (const std::string host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        // Stays like this if the session never runs, which keeps that case apart from a session
        // that got no name.
        std::string seen = "(no session)";
        TlsTestServer server(TlsTestServer::speaking(certificates->server, [&seen](SSL* ssl) {
            const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
            seen = name ? name : "(none)";
        }));
        SSLSocket socket(trusting());
        ASSERT_TRUE(start(socket, server.port(), host));
        ASSERT_TRUE(drive(socket).connected) << log();
        // The session writes seen on the server's thread, so the join has to come before the
        // comparison.
        server.join();
        EXPECT_EQ(seen, host == "localhost" ? "localhost" : "(none)");
    }
}
