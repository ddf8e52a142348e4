#pragma once

#include "support/LoopbackListener.h"
#include "support/TestCertificates.h"

#include <openssl/ssl.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace vx::test {

// A server on 127.0.0.1 that serves one connection in its own thread. With a credential it speaks
// TLS (blocking OpenSSL) and runs the session once the handshake is done; without one it accepts
// TCP, sends rawReply (may be empty) and then only waits for the client to go. Every wait is bounded.
class TlsTestServer {
public:
    using Session = std::function<void(SSL*)>;

    struct Options {
        const Credential* credential = nullptr;
        Session session;
        std::string rawReply;
        int receiveBuffer = 0; // SO_RCVBUF of the accepted connection; 0 for the default
        int maxVersion = 0;    // the newest TLS version spoken (TLS1_1_VERSION ...); 0 for the library's
    };

    static Options speaking(const Credential& credential, Session session = {})
    {
        Options options;
        options.credential = &credential;
        options.session = std::move(session);
        return options;
    }
    static Options silent(std::string rawReply = {})
    {
        Options options;
        options.rawReply = std::move(rawReply);
        return options;
    }

    explicit TlsTestServer(Options options)
        : options_(std::move(options))
    {
        if (options_.receiveBuffer > 0)
            ::setsockopt(listener_.fd(), SOL_SOCKET, SO_RCVBUF, &options_.receiveBuffer, sizeof options_.receiveBuffer);
        listener_.listen();
        thread_ = std::thread([this] { serve(); });
    }
    ~TlsTestServer() { join(); }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    uint16_t port() const { return listener_.port(); }
    void join()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    // Whether the TLS handshake completed on the server's side.
    bool handshakeDone() const { return handshakeDone_; }

    static constexpr int waitLimitMs = 10000;

private:
    UniqueFd acceptClient()
    {
        for (int waited = 0; waited < waitLimitMs && !stop_; waited += 50) {
            if (UniqueFd client = listener_.accept(50)) {
                timeval limit{waitLimitMs / 1000, 0};
                ::setsockopt(client.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
                ::setsockopt(client.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
                return client;
            }
        }
        return UniqueFd();
    }

    void serve()
    {
        UniqueFd client = acceptClient();
        if (!client)
            return;
        if (options_.credential == nullptr) {
            if (!options_.rawReply.empty())
                (void)::write(client.get(), options_.rawReply.data(), options_.rawReply.size());
            char sink[256];
            for (int waited = 0; waited < waitLimitMs && !stop_; waited += 50) {
                pollfd entry{client.get(), POLLIN, 0};
                if (::poll(&entry, 1, 50) == 1 && ::read(client.get(), sink, sizeof sink) <= 0)
                    return;
            }
            return;
        }

        std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
        SSL_CTX_use_certificate(context.get(), options_.credential->certificate.get());
        SSL_CTX_use_PrivateKey(context.get(), options_.credential->key.get());
        if (options_.maxVersion != 0) {
            // Old versions are allowed only at the lowest security level.
            SSL_CTX_set_security_level(context.get(), 0);
            SSL_CTX_set_cipher_list(context.get(), "DEFAULT:@SECLEVEL=0");
            SSL_CTX_set_min_proto_version(context.get(), TLS1_VERSION);
            SSL_CTX_set_max_proto_version(context.get(), options_.maxVersion);
        }
        std::unique_ptr<SSL, void (*)(SSL*)> ssl(SSL_new(context.get()), &SSL_free);
        SSL_set_fd(ssl.get(), client.get());
        if (SSL_accept(ssl.get()) != 1)
            return;
        handshakeDone_ = true;
        if (options_.session)
            options_.session(ssl.get());
        SSL_shutdown(ssl.get());
    }

    Options options_;
    LoopbackListener listener_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> handshakeDone_{false};
    std::thread thread_;
};

} // namespace vx::test
