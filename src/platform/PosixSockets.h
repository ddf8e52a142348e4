/*
 * Declares the POSIX implementation of Sockets, which has no data members: a connection's state
 * rests in its descriptor, which the caller passes to each call.
 */
#pragma once

#include "platform/Sockets.h"

namespace vx::platform {

// Sockets of POSIX systems (socket, fcntl, poll, getaddrinfo); every backend uses them.
class PosixSockets : public Sockets {
public:
    // Sets SIGPIPE to be ignored in the whole process, and it stays so after the object is gone.
    PosixSockets();

    std::optional<uint32_t> resolveIPv4(const std::string& host) override;
    SocketHandle openTcp(SocketError& error) override;
    SocketError setNonBlocking(SocketHandle socket, bool nonBlocking) override;
    ConnectStatus connect(SocketHandle socket, uint32_t address, uint16_t port, SocketError& error) override;
    SocketWait waitWritable(SocketHandle socket, uint32_t timeoutMs, SocketError& error) override;
    SocketWait waitReadable(SocketHandle socket, uint32_t timeoutMs, SocketError& error) override;
    SocketError pendingError(SocketHandle socket) override;
    void shutdown(SocketHandle socket) override;
    void close(SocketHandle socket) override;
};

} // namespace vx::platform
