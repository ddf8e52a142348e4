/*
 * Checks the socket layer against real sockets on the loopback address, so system errors and
 * timing are genuine. A connection is made in steps: open, switch to non-blocking, connect, wait
 * until writable, then ask for the pending error, since becoming writable only says that the
 * attempt has ended. Descriptors are held by owners that close them, and waits have time limits so
 * that a fault cannot hang the run.
 */
#include "platform/PosixSockets.h"
#include "support/LoopbackListener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <thread>

using vx::platform::ConnectStatus;
using vx::platform::PosixSockets;
using vx::platform::SocketError;
using vx::platform::SocketHandle;
using vx::platform::SocketWait;
using vx::test::LoopbackListener;
using vx::test::UniqueFd;

namespace {

class PosixSocketsTest : public ::testing::Test {
protected:
    // A non-blocking client socket whose descriptor the test closes.
    UniqueFd openNonBlocking()
    {
        SocketError error;
        const SocketHandle socket = sockets.openTcp(error);
        EXPECT_NE(socket, vx::platform::invalidSocket) << error.text;
        EXPECT_FALSE(sockets.setNonBlocking(socket, true).failed());
        return UniqueFd(socket);
    }

    // Waits (bounded) until a connection attempt has ended; returns its pending error.
    SocketError finishConnect(SocketHandle socket)
    {
        SocketError error;
        // Ready comes for a failed attempt as well as for a successful one, so the caller has to
        // look at the returned error.
        EXPECT_EQ(sockets.waitWritable(socket, 5000, error), SocketWait::Ready) << error.text;
        return sockets.pendingError(socket);
    }

    PosixSockets sockets;
};

} // namespace

TEST_F(PosixSocketsTest, ResolvesDottedAddressesAndNames)
{
    const struct {
        const char* host;
        std::optional<uint32_t> address;
    } cases[] = {
        {"127.0.0.1", 0x7f000001u},
        {"10.1.2.254", 0x0a0102feu},
        {"localhost", 0x7f000001u},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sockets.resolveIPv4(c.host), c.address) << '"' << c.host << '"';
}

TEST_F(PosixSocketsTest, NonBlockingModeSwitchesOnAndBack)
{
    UniqueFd socket = openNonBlocking();
    // The flag is read from the system itself, not from what the socket layer reports.
    EXPECT_TRUE(::fcntl(socket.get(), F_GETFL) & O_NONBLOCK);
    EXPECT_FALSE(sockets.setNonBlocking(socket.get(), false).failed());
    EXPECT_FALSE(::fcntl(socket.get(), F_GETFL) & O_NONBLOCK);

    // -1 is never an open descriptor, so the system's own error number and text must come back.
    const SocketError error = sockets.setNonBlocking(-1, true);
    EXPECT_EQ(error.number, EBADF);
    EXPECT_EQ(error.text, std::strerror(EBADF));
}

TEST_F(PosixSocketsTest, ConnectsWithoutBlockingAndCarriesBytesBothWays)
{
    LoopbackListener listener;
    listener.listen();
    UniqueFd client = openNonBlocking();
    SocketError error;
    const ConnectStatus status = sockets.connect(client.get(), vx::test::loopback, listener.port(), error);
    // A loopback connection may be complete at once or still in progress, and both are fine here.
    ASSERT_NE(status, ConnectStatus::Failed) << error.text;
    EXPECT_FALSE(finishConnect(client.get()).failed());
    UniqueFd server = listener.accept(5000);
    ASSERT_TRUE(server);

    // Nothing sent yet: a zero wait and a short wait both time out.
    EXPECT_EQ(sockets.waitReadable(client.get(), 0, error), SocketWait::TimedOut);
    EXPECT_EQ(sockets.waitReadable(client.get(), 20, error), SocketWait::TimedOut);
    ASSERT_EQ(::write(server.get(), "ping", 4), 4);
    EXPECT_EQ(sockets.waitReadable(client.get(), 5000, error), SocketWait::Ready);
    // The array is zeroed and larger than the message, so the four bytes read are followed by a
    // terminator and can be compared as a string.
    char got[8] = {};
    EXPECT_EQ(::read(client.get(), got, sizeof got), 4);
    EXPECT_STREQ(got, "ping");

    // Shutting down both ways: the server sees the end, and the client reads nothing more.
    sockets.shutdown(client.get());
    EXPECT_EQ(::read(server.get(), got, sizeof got), 0);
    // The end of a stream counts as readable: the wait returns at once and the read then gives 0
    // bytes.
    EXPECT_EQ(sockets.waitReadable(client.get(), 0, error), SocketWait::Ready);
    EXPECT_EQ(::read(client.get(), got, sizeof got), 0);

    // The owner still holds the number after this close. It has to give it up at the end of the
    // test, or its destructor would close the same number a second time.
    sockets.close(client.get());
    EXPECT_EQ(sockets.waitReadable(client.get(), 0, error), SocketWait::Failed);
    EXPECT_EQ(error.number, EBADF);
    (void)client.release();
}

TEST_F(PosixSocketsTest, RefusedConnectionGivesTheSystemError)
{
    // Keeping the port bound stops another program from listening on it, so the refusal is
    // certain.
    LoopbackListener closedPort; // bound, not listening
    UniqueFd client = openNonBlocking();
    SocketError error;
    const ConnectStatus status = sockets.connect(client.get(), vx::test::loopback, closedPort.port(), error);
    // The refusal may come from connect directly or only once the attempt has ended. Both ways
    // must leave the same error for the checks below.
    if (status == ConnectStatus::InProgress) {
        error = finishConnect(client.get());
        // The error is handed out once; afterwards the dead socket looks like a good one.
        EXPECT_FALSE(sockets.pendingError(client.get()).failed());
    } else {
        EXPECT_EQ(status, ConnectStatus::Failed);
    }
    EXPECT_EQ(error.number, ECONNREFUSED);
    EXPECT_EQ(error.text, std::strerror(ECONNREFUSED));
}

TEST_F(PosixSocketsTest, ConnectionToAStalledListenerStaysInProgress)
{
    LoopbackListener listener;
    listener.stall();
    UniqueFd client = openNonBlocking();
    SocketError error;
    EXPECT_EQ(sockets.connect(client.get(), vx::test::loopback, listener.port(), error), ConnectStatus::InProgress);
    // Had the attempt succeeded or failed, the socket would be writable, so the timeout shows that
    // it is still pending.
    EXPECT_EQ(sockets.waitWritable(client.get(), 50, error), SocketWait::TimedOut);
}
