#pragma once

#include "support/PlatformGuard.h"
#include "support/SharedClock.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "support/TestGameServer.h"
#include "tessera/PushRpc.h"
#include "tessera/Rpc.h"
#include "tessera/SocketConductor.h"
#include "tessera/TesseraReceiver.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/XmlString.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

// Records every reply and push that reaches it, in order.
class RecordingReceiver : public TesseraReceiver {
public:
    void onPing(int value) override
    {
        log.push_back("reply " + std::to_string(value));
        if (onReply)
            onReply(value);
    }
    void onPingError(int code, const std::string& text) override
    {
        log.push_back("fault " + std::to_string(code) + " " + text);
    }
    void onServerMessage(int value, const std::string& pushName) override
    {
        log.push_back("push " + pushName + " " + std::to_string(value));
    }

    std::vector<std::string> log;
    std::function<void(int)> onReply;
};

// A call of the usual shape: one int parameter (and an optional text to make it long), one int in
// the reply. It counts the replies delivered to it that are documents, whatever they hold.
class EchoCall final : public Rpc {
public:
    enum class Local { Server, Answer, Refuse };

    EchoCall(std::shared_ptr<TesseraReceiver> listenerToTell, std::string method, int value, std::string payload = {})
        : Rpc(std::move(listenerToTell))
        , method_(std::move(method))
        , value_(value)
        , payload_(std::move(payload))
    {
    }

    void writeRequest(std::string& out, int reqid) override
    {
        std::vector<std::unique_ptr<XmlNode>> params;
        params.push_back(std::make_unique<XmlInt>(value_));
        if (!payload_.empty())
            params.push_back(std::make_unique<XmlString>(payload_));
        writeMethodCall(out, reqid, method_, params);
    }
    bool parseResponse(const std::string& body) override
    {
        // Counted before the listener hears of it, whose handler may send further calls.
        if (parseXmlRpc(body)) {
            ++replies;
            if (replyOrder)
                replyOrder->push_back(value_);
        }
        return parseReply(
            body,
            [this](const XmlNode& root) {
                const XmlNode* value = root.find("params.param.value");
                if (value && value->getInt(result) && listener)
                    listener->onPing(result);
            },
            [](TesseraReceiver& to, int code, const std::string& text) { to.onPingError(code, text); });
    }
    bool handleLocally(bool& handled) override
    {
        handled = local == Local::Answer;
        if (handled) {
            ++replies;
            if (listener)
                listener->onPing(-value_);
        }
        return local != Local::Refuse;
    }
    std::string methodName() const override { return method_; }
    // Free unless a test holds it under a flight.
    CallKind callKind() const override { return held ? CallKind::held(*held, method_) : CallKind::free(); }

    int value() const { return value_; }

    int replies = 0;
    int32_t result = 0;
    // Shared by calls whose order of replies matters to a test.
    std::shared_ptr<std::vector<int>> replyOrder;
    Local local = Local::Server;
    std::optional<CallFlight> held;

private:
    std::string method_;
    int value_;
    std::string payload_;
};

// A push with one int value; it tells its receiver the value and its own name.
class ValuePush : public PushRpc {
public:
    ValuePush(std::shared_ptr<TesseraReceiver> receiverToTell, std::string pushName)
        : PushRpc(std::move(receiverToTell))
        , name_(std::move(pushName))
    {
    }
    std::string name() const override { return name_; }
    bool parse(const XmlNode& root) override
    {
        int32_t value = 0;
        if (const XmlNode* node = root.find("params.param.value"))
            node->getInt(value);
        if (receiver)
            receiver->onServerMessage(value, name_);
        return true;
    }

private:
    std::string name_;
};

// What the connection's signals said, in order.
struct SignalLog {
    explicit SignalLog(TesseraConductor& conductor)
    {
        conductor.connected.connect([this] { events.push_back("connected"); });
        conductor.connectFailed.connect([this] { events.push_back("connectFailed"); });
        conductor.disconnected.connect([this](bool manual) { events.push_back(manual ? "closed" : "lost"); });
    }
    std::vector<std::string> events;
};

// The authority the client trusts, a server certificate it signed and the file the client reads.
struct ServerCertificates {
    Credential authority = makeAuthority("Test Game Authority");
    Credential server = makeServerCredential(authority, "DNS:localhost,IP:127.0.0.1");
    Credential stranger = makeAuthority("Unknown Authority");
    Credential unknownIssuer = makeServerCredential(stranger, "DNS:localhost,IP:127.0.0.1");
    Credential wrongName = makeServerCredential(authority, "DNS:elsewhere.test");
    TempDir folder;
    std::string caFile = folder.file("authority.pem");

    ServerCertificates() { writeCertificate(authority.certificate.get(), caFile); }

    // Made once per test program: keys take a moment.
    static const ServerCertificates& shared()
    {
        static const ServerCertificates certificates;
        return certificates;
    }
};

// Updates without waiting until the condition holds; bounded in count and in real time. The
// engine's clock stays where it is.
template <class Condition>
bool pumpUntil(TesseraConductor& conductor, Condition condition, int maxSteps = 20000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int step = 0; step < maxSteps && std::chrono::steady_clock::now() < deadline; ++step) {
        if (condition())
            return true;
        conductor.update(false);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
}

// A connection attempt driven by updates, as the connection manager makes it; true once connected.
inline bool connectByUpdates(TesseraConductor& conductor)
{
    return conductor.connect(false) &&
        pumpUntil(conductor, [&] { return conductor.state != TesseraConductor::stateConnecting; }) &&
        conductor.state == TesseraConductor::stateConnected;
}

} // namespace vx::test
