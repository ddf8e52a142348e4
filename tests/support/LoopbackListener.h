#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace vx::test {

// A descriptor closed when it goes out of scope.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    explicit operator bool() const { return fd_ >= 0; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

inline constexpr uint32_t loopback = 0x7f000001;

// A TCP socket bound to 127.0.0.1 on a port of the system's choosing, or on a given one (a server
// started again where an earlier one listened). Bound but not listening, it refuses connections;
// listening, it accepts them.
class LoopbackListener {
public:
    explicit LoopbackListener(uint16_t port = 0)
        : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(loopback);
        socklen_t size = sizeof address;
        // A server started again on the port of an earlier one finds that one's closed connections
        // still lingering there; both must allow it.
        const int reuse = 1;
        if (fd_)
            ::setsockopt(fd_.get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        if (!fd_ || ::bind(fd_.get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(fd_.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot bind a loopback socket");
        port_ = ntohs(address.sin_port);
    }

    void listen(int backlog = 8)
    {
        if (::listen(fd_.get(), backlog) != 0)
            throw std::runtime_error("cannot listen on a loopback socket");
    }

    // A connection waiting to be accepted, or an empty descriptor after timeoutMs.
    UniqueFd accept(int timeoutMs)
    {
        pollfd entry{fd_.get(), POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) != 1)
            return UniqueFd();
        return UniqueFd(::accept4(fd_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    }

    // Fills the queue of a listener started with backlog 0 so that the system drops further
    // connection requests: a client connecting then neither succeeds nor is refused.
    void stall()
    {
        listen(0);
        for (int i = 0; i < 8; ++i) {
            UniqueFd filler = connectTo(port_, false);
            pollfd entry{filler.get(), POLLOUT, 0};
            const bool answered = ::poll(&entry, 1, 200) == 1;
            fillers_[i] = std::move(filler);
            if (!answered)
                return;
        }
        throw std::runtime_error("the loopback listener keeps accepting");
    }

    uint16_t port() const { return port_; }
    int fd() const { return fd_.get(); }

    static UniqueFd connectTo(uint16_t port, bool blocking)
    {
        UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(loopback);
        ::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        return fd;
    }

private:
    UniqueFd fd_;
    uint16_t port_ = 0;
    UniqueFd fillers_[8];
};

} // namespace vx::test
