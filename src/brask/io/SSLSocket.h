#pragma once

#include "brask/io/TlsSettings.h"
#include "platform/Sockets.h"

#include <openssl/bio.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// The client's TCP connection to the game server wrapped in TLS, driven without blocking from the
// per-frame pump of its owner: connect, then update until connected, then write into the buffered
// chain, flush and read.
class SSLSocket {
public:
    enum State : int32_t { Idle = 0, Connecting = 1, Handshake = 2, Connected = 3 };

    static constexpr int readSize = 4096;
    static constexpr long chainBufferSize = 65536;
    static constexpr int32_t connectTimeoutSeconds = 10;

    explicit SSLSocket(TlsSettings settings = {});
    virtual ~SSLSocket();
    SSLSocket(const SSLSocket&) = delete;
    SSLSocket& operator=(const SSLSocket&) = delete;

    // Starts a non-blocking connection to an IPv4 address and port in host byte order. hostName is
    // the name the server's certificate must carry (a dotted address checks the address instead).
    // True when the attempt is under way or complete; the owner then sets the state to Connecting.
    bool connect(uint32_t address, uint16_t port, const std::string& hostName);

    // One step of connecting; false when the connection failed. connected is set once the TLS
    // handshake has completed.
    bool update(bool& connected);

    // Up to readSize decrypted bytes into buffer; count 0 when none are waiting. With waitCount
    // above 0, waits up to that many seconds for data first. False on a connection error.
    bool read(char* buffer, int& count, int waitCount);

    // Pushes the chain's buffered bytes through TLS to the socket. A flush that would block is
    // remembered and retried by the next read (or by the owner, see flushRetryPending).
    bool flush();

    // The buffered chain the owner writes request bytes into with BIO_write; null before TLS.
    BIO* chain() const { return chain_.get(); }

    // Why the last attempt failed when the server's certificate was refused, in the player's words
    // ("the server's certificate has expired"); empty otherwise.
    const std::string& failureCause() const { return failureCause_; }
    // A certificate check's result (X509_V_ERR_...) in the player's words; empty for success.
    static std::string certificateProblem(long verifyResult);

    int32_t state() const { return state_; }
    void setState(int32_t state) { state_ = state; }
    bool flushRetryPending() const { return flushRetry_; }

private:
    struct ChainFree {
        void operator()(BIO* chain) const { BIO_free_all(chain); }
    };

    bool connectSsl();
    bool handshakeStep(bool& connected);
    bool timedOut() const;
    void closeSocket();

    TlsSettings settings_;
    uint32_t address_ = 0;
    uint16_t port_ = 0;
    std::string hostName_;
    std::string failureCause_;
    platform::SocketHandle socket_ = platform::invalidSocket;
    int32_t state_ = Idle;
    std::unique_ptr<BIO, ChainFree> chain_;
    bool flushRetry_ = false;
    int32_t timeoutSeconds_ = connectTimeoutSeconds;
    uint64_t startMs_ = 0;
};

} // namespace vx
