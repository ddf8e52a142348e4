/*
 * Turns POSIX socket calls into the results of Sockets, carrying an errno on as number and text. A
 * non-blocking connection goes through openTcp(), setNonBlocking() and connect(); on InProgress
 * the caller waits with waitWritable() and then asks pendingError() how it ended. Both waits share
 * waitFor(). Handles are plain descriptors that the caller closes; the object itself keeps no
 * state, though making one changes how the process treats SIGPIPE.
 */
#include "platform/PosixSockets.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vx::platform {

namespace {

SocketError errorFrom(int number)
{
    return SocketError{number, std::strerror(number)};
}

SocketWait waitFor(SocketHandle socket, short events, uint32_t timeoutMs, SocketError& error)
{
    pollfd entry{socket, events, 0};
    // poll() takes a signed int and waits without limit on a negative one: 4294967295 cast
    // directly would become -1, so it is capped at 2147483647 ms.
    const int timeout = static_cast<int>(std::min<uint32_t>(timeoutMs, INT_MAX));
    const int ready = ::poll(&entry, 1, timeout);
    if (ready < 0) {
        // A signal that cuts a wait short is not a socket failure; the caller looks again.
        if (errno == EINTR)
            return SocketWait::TimedOut;
        error = errorFrom(errno);
        return SocketWait::Failed;
    }
    if (ready == 0)
        return SocketWait::TimedOut;
    // poll() reports a descriptor that is not open as an event, not as a failure of its own, so it
    // is turned into EBADF here.
    if (entry.revents & POLLNVAL) {
        error = errorFrom(EBADF);
        return SocketWait::Failed;
    }
    // An error or hang-up wakes both directions: the next read or the pending error tells more.
    return SocketWait::Ready;
}

} // namespace

PosixSockets::PosixSockets()
{
    // The TLS library writes to the descriptor with write(), which raises SIGPIPE when the server
    // has gone; a lost connection must come back as an error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
}

std::optional<uint32_t> PosixSockets::resolveIPv4(const std::string& host)
{
    if (host.empty())
        return std::nullopt;
    in_addr dotted{};
    if (::inet_pton(AF_INET, host.c_str(), &dotted) == 1)
        return ntohl(dotted.s_addr);

    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type getaddrinfo() may list the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return std::nullopt;
    std::optional<uint32_t> address;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr != nullptr) {
            sockaddr_in ipv4{};
            // Copied out, because ai_addr is a generic sockaddr pointer and reading it as another
            // type would break the aliasing rules.
            std::memcpy(&ipv4, entry->ai_addr, sizeof ipv4);
            address = ntohl(ipv4.sin_addr.s_addr);
            // Leaves by break, not return, so that the list is still freed.
            break;
        }
    }
    ::freeaddrinfo(found);
    return address;
}

SocketHandle PosixSockets::openTcp(SocketError& error)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) {
        error = errorFrom(errno);
        return invalidSocket;
    }
    return socket;
}

SocketError PosixSockets::setNonBlocking(SocketHandle socket, bool nonBlocking)
{
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0)
        return errorFrom(errno);
    // Changes the one bit and keeps the descriptor's other status flags.
    const int wanted = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    if (::fcntl(socket, F_SETFL, wanted) < 0)
        return errorFrom(errno);
    return {};
}

ConnectStatus PosixSockets::connect(SocketHandle socket, uint32_t address, uint16_t port, SocketError& error)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
        return ConnectStatus::Connected;
    // EINTR: the connection goes on in the background, as with a non-blocking socket.
    if (errno == EINPROGRESS || errno == EINTR)
        return ConnectStatus::InProgress;
    error = errorFrom(errno);
    return ConnectStatus::Failed;
}

SocketWait PosixSockets::waitWritable(SocketHandle socket, uint32_t timeoutMs, SocketError& error)
{
    return waitFor(socket, POLLOUT, timeoutMs, error);
}

SocketWait PosixSockets::waitReadable(SocketHandle socket, uint32_t timeoutMs, SocketError& error)
{
    return waitFor(socket, POLLIN, timeoutMs, error);
}

SocketError PosixSockets::pendingError(SocketHandle socket)
{
    int pending = 0;
    socklen_t size = sizeof pending;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &pending, &size) < 0)
        return errorFrom(errno);
    // strerror(0) would give a text too; the empty SocketError keeps success free of one.
    if (pending == 0)
        return {};
    return errorFrom(pending);
}

void PosixSockets::shutdown(SocketHandle socket)
{
    ::shutdown(socket, SHUT_RDWR);
}

void PosixSockets::close(SocketHandle socket)
{
    ::close(socket);
}

} // namespace vx::platform
