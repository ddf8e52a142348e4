#include "tessera/SocketConductor.h"

#include "brask/Trace.h"
#include "platform/Platform.h"
#include "tessera/FaultResponse.h"
#include "tessera/XmlEscape.h"
#include "tessera/XmlRpcParser.h"

#include <openssl/bio.h>
#include <openssl/err.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace vx {

SocketConductor::SocketConductor(std::string serverHost, int serverPort, TlsSettings tlsSettings)
    : host(std::move(serverHost))
    , port(serverPort)
    , tls_(std::move(tlsSettings))
{
}

SocketConductor::~SocketConductor() = default;

bool SocketConductor::connect(bool wait)
{
    const std::optional<uint32_t> address = platform::Platform::instance().sockets().resolveIPv4(host);
    if (!address || *address == 0xFFFFFFFFu || port <= 0 || port > 65535)
        return false;

    // Calls made on the connection being replaced can get no answer on the new one, and must not
    // go out ahead of its login.
    failOutgoing(LocalFault::notConnectedText);
    losePending();
    connectProblem.clear();

    socket = std::make_shared<SSLSocketClient>(tls_);
    // A frame cut off with the old connection must not swallow the new one's first bytes.
    framer.reset();
    forgetWriting();
    if (socket->connect(*address, static_cast<uint16_t>(port), host))
        socket->setState(SSLSocket::Connecting);
    // A start that failed leaves the socket idle; the next pollConnect reports it.
    state = stateConnecting;
    if (!wait)
        return true;

    bool connectedNow = false;
    bool alive = pollConnect(connectedNow);
    while (alive && !connectedNow) {
        platform::Platform::instance().clock().sleepMs(1000);
        alive = pollConnect(connectedNow);
    }
    if (!alive) {
        Trace::print("failed connecting");
        return false;
    }
    Trace::print("connection successfull");
    state = stateConnected;
    return true;
}

bool SocketConductor::pollConnect(bool& connectedNow)
{
    connectedNow = false;
    const std::shared_ptr<SSLSocketClient> attempt = socket;
    bool connectedStep = false;
    // The socket bounds both the TCP connect and the TLS handshake by its connect time-out.
    const bool alive = attempt && attempt->update(connectedStep);
    if (!alive) {
        Trace::print("reconnect failed, disconnected");
        connectProblem = attempt ? attempt->failureCause() : std::string();
        state = stateDisconnected;
        Trace::print("failing all outgoing requests on connect attempt failed");
        failOutgoing(LocalFault::unableToConnectText);
        connectFailed();
    } else if (connectedStep) {
        connectedNow = true;
        if (state != stateConnected) {
            state = stateConnected;
            connected();
        }
    }
    checkTimeouts();
    return alive;
}

bool SocketConductor::update(bool wait)
{
    if (localGame && localPushes_) {
        std::unique_ptr<XmlNode> tree;
        std::string name;
        if (localPushes_->makeLocalTurnPush(tree, name) && tree)
            deliverPush(name, *tree);
    }

    // A flush that could not finish last time: when it fails now the connection is gone, and the
    // state handling below must see that.
    if (state == stateConnected && socket && socket->flushRetryPending() && !socket->flush())
        loseConnection();

    TesseraConductor::update(wait);

    bool failed = false;
    switch (state) {
    case stateConnected:
        sendPeriodicRpcs();
        if (state == stateConnected && (!flushOutgoing() || !readSocket(wait))) {
            if (state == stateConnected)
                loseConnection();
            failed = true;
        }
        break;
    case stateConnecting: {
        bool connectedNow = false;
        failed = !pollConnect(connectedNow);
        break;
    }
    default:
        failed = true;
        break;
    }

    checkTimeouts();
    // Handlers run inside this step may have lost or closed the connection.
    return !failed && state != stateDisconnected;
}

bool SocketConductor::transmit(std::shared_ptr<Rpc> call, bool wait)
{
    if (!call)
        return false;
    if (localGame) {
        bool handled = false;
        {
            const TesseraReceiver::Telling telling(call->listener);
            if (!call->handleLocally(handled))
                return false;
        }
        if (handled) {
            call->tellAnswered();
            return true;
        }
        // Played without a connection (nobody logged in), a call only the server answers would
        // wait for ever: its page says at once that it needs the server.
        if (state == stateDisconnected) {
            Trace::print("rpc %s not sent: no connection during the offline game", call->methodName().c_str());
            deliverFault(*call, LocalFault::notConnected, LocalFault::notConnectedText);
            return true;
        }
    }
    // Without a connection the call fails now: queued, it would go out on the next connection,
    // ahead of its login (perhaps another player's), or wait for good. While a connection is being
    // made, a free call (its login) waits for it; a paid one is refused. A waiting send says so by
    // its result; any other call hears it as its answer.
    if (state == stateDisconnected || (state != stateConnected && call->callKind().isHeld())) {
        Trace::print("rpc %s not sent: not connected", call->methodName().c_str());
        if (wait)
            return false;
        deliverFault(*call, LocalFault::unableToConnect, LocalFault::notConnectedText);
        return true;
    }
    // A request the server's XML reader would refuse fails here, not after the time-out.
    std::string request;
    call->writeRequest(request, nextReqId);
    if (!xmlCarries(request)) {
        Trace::print("rpc %s not sent: control character in the request", call->methodName().c_str());
        deliverFault(*call, LocalFault::unsendableRequest, LocalFault::unsendableRequestText);
        return true;
    }
    // A call object sent again must not look answered before its new reply.
    call->done = false;
    if (!wait && foldIntoQueued(call))
        return true;
    outgoing.push_back(call);
    if (!wait)
        return true;

    if (!update(true))
        return false;
    while (!call->done) {
        if (!update(true))
            return false;
    }
    return true;
}

int SocketConductor::writeSome(SSLSocketClient& to)
{
    BIO* chain = to.chain();
    if (chain == nullptr)
        return -1;
    const size_t left = writing_.text.size() - writing_.offset;
    ERR_clear_error();
    const int taken = BIO_write(chain, writing_.text.data() + writing_.offset, static_cast<int>(std::min<size_t>(left, INT_MAX)));
    if (taken > 0) {
        writing_.offset += static_cast<size_t>(taken);
        return taken;
    }
    if (BIO_should_retry(chain))
        return 0;
    ERR_clear_error();
    return -1;
}

bool SocketConductor::writeStalled()
{
    const int64_t now = nowSeconds();
    if (stalledSince_ < 0) {
        Trace::print("should retry");
        stalledSince_ = now;
    }
    if (now - stalledSince_ > writeStallSeconds) {
        Trace::print("server takes no data, connection lost");
        return false;
    }
    return true;
}

void SocketConductor::forgetWriting()
{
    writing_ = Writing{};
    stalledSince_ = -1;
    login_.reset();
}

bool SocketConductor::foldIntoQueued(const std::shared_ptr<Rpc>& call)
{
    // Only calls that wait for a connection or its renewed login: one that can go now is the
    // caller's to send as often as it likes.
    if (!login_ && state == stateConnected)
        return false;
    std::string own;
    call->writeRequest(own, 0);
    std::string other;
    for (const std::shared_ptr<Rpc>& queued : outgoing) {
        if (queued == login_ || queued->listener != call->listener)
            continue;
        if (queued == call)
            return true;
        queued->writeRequest(other, 0);
        if (other != own)
            continue;
        Trace::print("rpc %s asked again while waiting: it goes once", call->methodName().c_str());
        // The listener hears the one answer; the second call's own hook still runs on it.
        std::function<void(bool)> first = std::move(queued->answered);
        queued->answered = [first = std::move(first), rider = call, answer = queued.get()](bool failed) {
            if (first)
                first(failed);
            rider->done = true;
            rider->failed = failed;
            rider->faultCode = answer->faultCode;
            rider->faultString = answer->faultString;
            rider->tellAnswered();
        };
        return true;
    }
    return false;
}

void SocketConductor::abandonConnection()
{
    Trace::print("renewed login not taken: nothing more is written on its connection");
    socket.reset();
    loseConnection();
}

bool SocketConductor::sendLogin(std::shared_ptr<Rpc> login)
{
    if (!login || localGame || state != stateConnected || login_)
        return send(std::move(login), false);
    const size_t queued = outgoing.size();
    if (!send(login, false))
        return false;
    // Answered at once (a request that cannot be written): nothing to wait for.
    if (outgoing.size() != queued + 1 || outgoing.back() != login)
        return true;
    outgoing.pop_back();
    outgoing.push_front(login);
    login_ = login;
    // After its listener: a renewed session's first calls are made there, and wait with the rest.
    std::function<void(bool)> before = login->answered;
    login->answered = [this, before, login = std::weak_ptr<Rpc>(login)](bool failed) {
        if (before)
            before(failed);
        if (login_ != login.lock())
            return;
        if (failed) {
            // Refused or not answered in time, the connection carries no session: what was asked
            // meanwhile, and whatever the failure's handlers ask now, fails unwritten.
            Trace::print("login failed: the calls queued behind it fail");
            abandonConnection();
            return;
        }
        login_.reset();
    };
    return true;
}

bool SocketConductor::flushOutgoing()
{
    const std::shared_ptr<SSLSocketClient> to = socket;
    if (!to || to->chain() == nullptr)
        return false;
    // The time of this step: the server may answer before the step is over.
    const int64_t now = nowSeconds();

    for (;;) {
        if (!writing_.call) {
            // Behind a renewed login, nothing goes before its answer.
            if (outgoing.empty() || (login_ && outgoing.front() != login_))
                return true;
            writing_.call = outgoing.front();
            writing_.reqid = nextReqId;
            writing_.call->writeRequest(writing_.text, writing_.reqid);
        }
        if (writing_.offset < writing_.text.size()) {
            const int taken = writeSome(*to);
            if (taken < 0)
                return false;
            if (taken == 0)
                return writeStalled();
            stalledSince_ = -1;
        }
        if (!to->flush())
            return false;

        if (!writing_.handedOver) {
            // Handed to the TLS layer, at least in part: the request id is used and the call waits
            // for its response.
            writing_.handedOver = true;
            const std::shared_ptr<Rpc> call = writing_.call;
            if (const auto it = std::find(outgoing.begin(), outgoing.end(), call); it != outgoing.end())
                outgoing.erase(it);
            ++nextReqId;
            call->done = false;
            call->sendTime = now;
            pending[writing_.reqid] = call;
        }
        // The rest of a request goes out before any other, at the next update.
        if (writing_.offset < writing_.text.size())
            return true;
        writing_ = Writing{};
    }
}

bool SocketConductor::readSocket(bool wait)
{
    const std::shared_ptr<SSLSocketClient> from = socket;
    if (!from)
        return false;
    char buffer[SSLSocket::readSize];
    int waitCount = wait ? 1 : 0;
    for (;;) {
        int count = 0;
        if (!from->read(buffer, count, waitCount)) {
            Trace::print("error reading socket");
            return false;
        }
        waitCount = 0;
        if (count == 0)
            return true;
        const bool framed = framer.feed(buffer, static_cast<size_t>(count));

        FramedMessage message;
        while (framer.takeMessage(message)) {
            if (message.isResponse)
                dispatchResponse(message.reqid, message.body);
            else
                dispatchPush(message.body);
            // A handler may have waited for replies itself and lost, closed or replaced the
            // connection meanwhile; what this step read is then no longer its business.
            if (socket != from || state != stateConnected)
                return true;
        }
        // A stream that cannot be framed is not read any further.
        if (!framed)
            return false;
        if (count < SSLSocket::readSize)
            return true;
    }
}

void SocketConductor::dispatchResponse(int reqid, const std::string& body)
{
    const auto it = pending.find(reqid);
    if (it == pending.end())
        return;
    const std::shared_ptr<Rpc> call = std::move(it->second);
    pending.erase(it);
    call->done = true;
    {
        const TesseraReceiver::Telling telling(call->listener);
        // Every call gets exactly one reply: one its parser cannot read reaches the listener as a fault.
        if (!call->parseResponse(body)) {
            Trace::print("rpc %s unreadable reply", call->methodName().c_str());
            call->parseResponse(makeFaultResponse(LocalFault::unreadableReply, LocalFault::unreadableReplyText));
        }
    }
    call->tellAnswered();
}

void SocketConductor::dispatchPush(const std::string& body)
{
    const std::unique_ptr<XmlNode> tree = parseXmlRpc(body);
    if (!tree)
        return;
    std::string name;
    if (const XmlNode* methodName = tree->find("methodName"))
        methodName->getString(name); // a tag answers false but gives its text
    deliverPush(name, *tree);
}

void SocketConductor::failOutgoing(const char* text)
{
    std::deque<std::shared_ptr<Rpc>> taken = std::exchange(outgoing, {});
    for (const std::shared_ptr<Rpc>& call : taken) {
        Trace::print("outgoing rpc timedout -- no connection");
        deliverFault(*call, LocalFault::unableToConnect, text);
    }
}

void SocketConductor::forgetCalls(const char* why)
{
    std::deque<std::shared_ptr<Rpc>> taken = std::exchange(outgoing, {});
    for (const std::shared_ptr<Rpc>& call : taken) {
        Trace::print("rpc %s not written, ended with its session (%s)", call->methodName().c_str(), why);
        call->answered = nullptr;
        call->listener.reset();
        call->done = true;
    }
    // A request written in part stays the connection's business; only its answer is no one's.
    TesseraConductor::forgetCalls(why);
}

void SocketConductor::disconnect()
{
    // Releasing the socket shuts it down and closes it; the state is left for the next update.
    socket.reset();
}

void SocketConductor::close()
{
    socket.reset();
    forgetWriting();
    state = stateDisconnected;
    failOutgoing(LocalFault::notConnectedText);
    disconnected(true);
}

void SocketConductor::loseConnection()
{
    forgetWriting();
    state = stateDisconnected;
    // In the order they were made: the written calls, then those still queued.
    losePending();
    failOutgoing(LocalFault::notConnectedText);
    disconnected(false);
}

} // namespace vx
