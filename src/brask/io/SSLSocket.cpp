#include "brask/io/SSLSocket.h"

#include "brask/Trace.h"
#include "platform/Platform.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <utility>

namespace vx {

namespace {

platform::Sockets& sockets()
{
    return platform::Platform::instance().sockets();
}

uint64_t nowMs()
{
    return platform::Platform::instance().clock().milliseconds();
}

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;
using ContextPtr = std::unique_ptr<SSL_CTX, ContextFree>;

SSL* sslOf(BIO* chain)
{
    SSL* ssl = nullptr;
    if (BIO* sslBio = BIO_find_type(chain, BIO_TYPE_SSL))
        BIO_get_ssl(sslBio, &ssl);
    return ssl;
}

// Why the handshake failed, for the log: the certificate check, else the library's first error.
// The certificate's fault in the player's words comes back; empty when it was not the certificate.
std::string traceHandshakeFailure(BIO* chain)
{
    SSL* ssl = sslOf(chain);
    const long verified = ssl != nullptr ? SSL_get_verify_result(ssl) : X509_V_OK;
    std::string cause;
    if (verified != X509_V_OK) {
        Trace::print("server certificate not accepted: %s", X509_verify_cert_error_string(verified));
        cause = SSLSocket::certificateProblem(verified);
    } else if (const unsigned long error = ERR_peek_error(); error != 0) {
        char text[256];
        ERR_error_string_n(error, text, sizeof text);
        Trace::print("%s", text);
    }
    ERR_clear_error();
    return cause;
}

} // namespace

std::string SSLSocket::certificateProblem(long verifyResult)
{
    switch (verifyResult) {
    case X509_V_OK:
        return {};
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return "the server's certificate has expired";
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return "the server's certificate is not valid yet";
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return "the server's certificate is for another host";
    case X509_V_ERR_CERT_REVOKED:
        return "the server's certificate has been revoked";
    default:
        // An unknown issuer, a self-signed certificate, a broken chain: nothing vouches for it.
        return "the server's certificate is not trusted";
    }
}

SSLSocket::SSLSocket(TlsSettings settings)
    : settings_(std::move(settings))
{
}

SSLSocket::~SSLSocket()
{
    closeSocket();
    chain_.reset();
}

void SSLSocket::closeSocket()
{
    if (socket_ == platform::invalidSocket)
        return;
    sockets().shutdown(socket_);
    sockets().close(socket_);
    socket_ = platform::invalidSocket;
}

bool SSLSocket::timedOut() const
{
    return nowMs() - startMs_ >= static_cast<uint64_t>(timeoutSeconds_) * 1000;
}

bool SSLSocket::connect(uint32_t address, uint16_t port, const std::string& hostName)
{
    timeoutSeconds_ = connectTimeoutSeconds;
    startMs_ = nowMs();
    address_ = address;
    port_ = port;
    hostName_ = hostName;
    failureCause_.clear();

    // A new attempt starts from nothing: the old chain talked to the old socket.
    chain_.reset();
    flushRetry_ = false;
    closeSocket();

    platform::SocketError error;
    socket_ = sockets().openTcp(error);
    if (socket_ == platform::invalidSocket) {
        Trace::print("error creating socket: [%d]%s", error.number, error.text.c_str());
        return false;
    }
    error = sockets().setNonBlocking(socket_, true);
    if (error.failed()) {
        // A blocking connect would stall the frame, so the attempt ends here.
        Trace::print("error setting non-blocking mode: [%d]%s", error.number, error.text.c_str());
        closeSocket();
        return false;
    }

    switch (sockets().connect(socket_, address_, port_, error)) {
    case platform::ConnectStatus::InProgress:
        return true;
    case platform::ConnectStatus::Connected:
        Trace::print("immediate connection, must be local socket");
        return true;
    case platform::ConnectStatus::Failed:
        break;
    }
    Trace::print("error initiating async connection: [%d]%s", error.number, error.text.c_str());
    const platform::SocketError back = sockets().setNonBlocking(socket_, false);
    if (back.failed())
        Trace::print("error setting non-blocking mode: [%d]%s", back.number, back.text.c_str());
    return false;
}

bool SSLSocket::update(bool& connected)
{
    connected = false;
    switch (state_) {
    case Connecting: {
        platform::SocketError error;
        const platform::SocketWait wait = sockets().waitWritable(socket_, 0, error);
        // A poll that fails will fail again: waiting out the time-out would only delay the news.
        if (wait == platform::SocketWait::Failed) {
            Trace::print("error connecting: [%d]%s", error.number, error.text.c_str());
            state_ = Idle;
            return false;
        }
        if (wait != platform::SocketWait::Ready) {
            if (timedOut()) {
                Trace::print("connection timed out");
                return false;
            }
            return true;
        }
        // The attempt has ended. Its error can be read only once: a refused connection must be
        // reported now, or the next look would take the dead socket for a connected one.
        const platform::SocketError pending = sockets().pendingError(socket_);
        if (pending.failed()) {
            Trace::print("error connecting: [%d]%s", pending.number, pending.text.c_str());
            state_ = Idle;
            return false;
        }
        Trace::print("async connect complete");
        Trace::print("socket connected, connecting ssl");
        return connectSsl();
    }
    case Handshake:
        return handshakeStep(connected);
    case Connected:
        connected = true;
        return true;
    default:
        return false;
    }
}

bool SSLSocket::connectSsl()
{
    state_ = Handshake;
    chain_.reset();

    BioPtr socketBio(BIO_new_socket(socket_, BIO_NOCLOSE));
    ContextPtr context(SSL_CTX_new(TLS_client_method()));
    if (!socketBio || !context) {
        Trace::print("error creating TLS context");
        state_ = Idle;
        return false;
    }
    // The login travels over this link: only a server that proves its name is talked to.
    SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_set_default_verify_paths(context.get()) != 1)
        Trace::print("system certificate authorities not found");
    if (!settings_.caFile.empty() &&
        SSL_CTX_load_verify_locations(context.get(), settings_.caFile.c_str(), nullptr) != 1) {
        Trace::print("error reading certificate authorities from %s", settings_.caFile.c_str());
        ERR_clear_error();
        state_ = Idle;
        return false;
    }

    // The SSL object holds its own reference to the context, so the context goes with the chain.
    BioPtr sslBio(BIO_new_ssl(context.get(), 1));
    SSL* ssl = nullptr;
    if (sslBio)
        BIO_get_ssl(sslBio.get(), &ssl);
    if (ssl == nullptr) {
        Trace::print("Can't locate SSL pointer");
        state_ = Idle;
        return false;
    }
    SSL_set_mode(ssl, SSL_MODE_AUTO_RETRY);

    if (hostName_.empty()) {
        Trace::print("no server name to check the certificate against");
        state_ = Idle;
        return false;
    }
    // A dotted address is checked against the certificate's addresses and sent without a name.
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), hostName_.c_str()) != 1) {
        SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (SSL_set1_host(ssl, hostName_.c_str()) != 1 || SSL_set_tlsext_host_name(ssl, hostName_.c_str()) != 1) {
            Trace::print("invalid server name %s", hostName_.c_str());
            ERR_clear_error();
            state_ = Idle;
            return false;
        }
    }
    ERR_clear_error();

    BioPtr buffer(BIO_new(BIO_f_buffer()));
    if (!buffer || BIO_set_buffer_size(buffer.get(), chainBufferSize) != 1) {
        Trace::print("error creating TLS context");
        state_ = Idle;
        return false;
    }
    BIO_push(sslBio.get(), socketBio.release());
    BIO_push(buffer.get(), sslBio.release());
    chain_.reset(buffer.release());

    if (BIO_do_handshake(chain_.get()) > 0) {
        Trace::print("handshake completed!");
        return true;
    }
    if (BIO_should_retry(chain_.get()))
        return true;
    Trace::print("handshake error");
    failureCause_ = traceHandshakeFailure(chain_.get());
    state_ = Idle;
    return false;
}

bool SSLSocket::handshakeStep(bool& connected)
{
    ERR_clear_error();
    if (BIO_do_handshake(chain_.get()) > 0) {
        Trace::print("handshake completed!");
        state_ = Connected;
        connected = true;
        return true;
    }
    if (BIO_should_retry(chain_.get())) {
        // A server that accepts the connection but never answers in TLS is given the same time.
        if (timedOut()) {
            Trace::print("handshake timed out");
            state_ = Idle;
            return false;
        }
        return true;
    }
    Trace::print("handshake error");
    failureCause_ = traceHandshakeFailure(chain_.get());
    state_ = Idle;
    return false;
}

bool SSLSocket::read(char* buffer, int& count, int waitCount)
{
    count = 0;
    if (flushRetry_ && !flush())
        return false;
    if (!chain_) {
        Trace::print("error in ssl read");
        return false;
    }

    // Only waits; the chain is read either way, because TLS may hold decrypted bytes that the
    // socket no longer shows.
    platform::SocketError error;
    platform::SocketWait wait = platform::SocketWait::TimedOut;
    if (waitCount > 0) {
        for (int i = 0; i < waitCount && wait == platform::SocketWait::TimedOut; ++i)
            wait = sockets().waitReadable(socket_, 1000, error);
    } else {
        wait = sockets().waitReadable(socket_, 0, error);
    }
    if (wait == platform::SocketWait::Failed) {
        Trace::print("error waiting for the socket: [%d]%s", error.number, error.text.c_str());
        state_ = Idle;
        return false;
    }

    ERR_clear_error();
    const int got = BIO_read(chain_.get(), buffer, readSize);
    if (got > 0) {
        count = got;
        return true;
    }
    if (BIO_should_retry(chain_.get()))
        return true;
    Trace::print("error in ssl read");
    ERR_clear_error();
    return false;
}

bool SSLSocket::flush()
{
    const bool retrying = flushRetry_;
    flushRetry_ = false;
    if (!chain_) {
        Trace::print("flush failed");
        return false;
    }
    ERR_clear_error();
    if (BIO_flush(chain_.get()) > 0) {
        if (retrying)
            Trace::print("retry flush succeeded");
        return true;
    }
    if (BIO_should_retry(chain_.get())) {
        Trace::print("flush needs retry");
        flushRetry_ = true;
        return true;
    }
    Trace::print("flush failed");
    ERR_clear_error();
    return false;
}

} // namespace vx
