#pragma once

#include "brask/io/SSLSocketClient.h"
#include "brask/io/TlsSettings.h"
#include "tessera/LocalPushSource.h"
#include "tessera/RpcFramer.h"
#include "tessera/TesseraConductor.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace vx {

// The conductor over a TLS connection to the game server, polled once per frame: it connects,
// writes queued calls as framed requests, cuts the received bytes into responses and pushes and
// delivers them. A call belongs to the connection it was made on: one made while no connection is
// up fails at once, and the calls not yet written fail when the connection closes or is lost. During an offline game calls may answer themselves and the offline game runner's
// made-up pushes are delivered like received ones.
class SocketConductor : public TesseraConductor {
public:
    // A connection whose writes make no progress for longer than this is taken for lost, so that
    // calls queued behind a stalled write still get their answer.
    static constexpr int64_t writeStallSeconds = 10;

    SocketConductor(std::string serverHost, int serverPort, TlsSettings tlsSettings = {});
    ~SocketConductor() override;

    bool update(bool wait) override;
    void disconnect() override;
    bool connect(bool wait) override;
    bool pollConnect(bool& connectedNow) override;
    void close() override;
    bool sendLogin(std::shared_ptr<Rpc> login) override;
    void forgetCalls(const char* why) override;

    // Steps of update.
    bool flushOutgoing();
    bool readSocket(bool wait);
    void dispatchResponse(int reqid, const std::string& body);
    void dispatchPush(const std::string& body);
    // Fails every call not yet written with the text: a queued call never goes out on another
    // connection than the one it was made on.
    void failOutgoing(const char* text);

    // The offline game runner asked for made-up pushes while localGame is set.
    void setLocalPushSource(std::shared_ptr<LocalPushSource> source) { localPushes_ = std::move(source); }

    std::shared_ptr<SSLSocketClient> socket;
    std::deque<std::shared_ptr<Rpc>> outgoing;
    RpcFramer framer;
    std::string host;
    int port = 0;

protected:
    bool transmit(std::shared_ptr<Rpc> call, bool wait) override;

private:
    void loseConnection();
    // The connection whose renewed login failed is dropped before anything more is written on it.
    void abandonConnection();
    // A call asked again, while the calls wait for the connection or its renewed login, as one
    // already queued for the same listener: it goes once, and is answered with the one queued.
    bool foldIntoQueued(const std::shared_ptr<Rpc>& call);
    // Writes as much of the request being written as the TLS layer takes: the count taken, 0 when
    // the layer takes nothing for now, -1 on an error.
    int writeSome(SSLSocketClient& to);
    // A write that took nothing: false once the stall has lasted too long.
    bool writeStalled();

    TlsSettings tls_;
    std::shared_ptr<LocalPushSource> localPushes_;
    // The request being written: the front call of outgoing until the TLS layer has taken its
    // first bytes, then a pending call. The text stays in place until it is taken whole, because
    // the TLS layer expects a write it could not finish to be repeated with the same bytes.
    struct Writing {
        std::shared_ptr<Rpc> call;
        int reqid = 0;
        std::string text;
        size_t offset = 0;
        bool handedOver = false;
    };
    // Forgets the request being written, a write stall and a login waited for, for a connection
    // that is gone.
    void forgetWriting();

    Writing writing_;
    // The renewed login that the calls queued behind it wait for; none while none is out.
    std::shared_ptr<Rpc> login_;
    int64_t stalledSince_ = -1;
};

} // namespace vx
