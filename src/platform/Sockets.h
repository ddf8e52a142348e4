#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vx::platform {

// A socket of the system. It is the descriptor itself, because the TLS library's socket BIO works on
// the descriptor directly.
using SocketHandle = int;
inline constexpr SocketHandle invalidSocket = -1;

// The system's error number of a socket call and its text; number 0 when the call succeeded.
struct SocketError {
    int number = 0;
    std::string text;

    bool failed() const { return number != 0; }
};

enum class ConnectStatus { InProgress, Connected, Failed };
enum class SocketWait { Ready, TimedOut, Failed };

// IPv4 TCP client sockets. Addresses and ports are in host byte order.
class Sockets {
public:
    virtual ~Sockets() = default;

    // A dotted IPv4 address as it is, else the first IPv4 address a host-name look-up gives.
    virtual std::optional<uint32_t> resolveIPv4(const std::string& host) = 0;

    // A TCP stream socket, or invalidSocket with the reason in error.
    virtual SocketHandle openTcp(SocketError& error) = 0;
    virtual SocketError setNonBlocking(SocketHandle socket, bool nonBlocking) = 0;

    // Starts a connection; on a non-blocking socket it usually answers InProgress.
    virtual ConnectStatus connect(SocketHandle socket, uint32_t address, uint16_t port, SocketError& error) = 0;

    // Waits up to timeoutMs (0: only looks) until the socket can be written or read. A socket whose
    // connection attempt has ended, well or badly, counts as writable: see pendingError.
    virtual SocketWait waitWritable(SocketHandle socket, uint32_t timeoutMs, SocketError& error) = 0;
    virtual SocketWait waitReadable(SocketHandle socket, uint32_t timeoutMs, SocketError& error) = 0;

    // The error that ended a connection attempt, number 0 when it succeeded. Reading it clears it.
    virtual SocketError pendingError(SocketHandle socket) = 0;

    // Ends sending and receiving.
    virtual void shutdown(SocketHandle socket) = 0;
    virtual void close(SocketHandle socket) = 0;
};

} // namespace vx::platform
