#pragma once

#include "support/LoopbackListener.h"
#include "support/ReplyDocuments.h"
#include "support/TestCertificates.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/XmlTag.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

// One call as the test game server received it.
struct GameRequest {
    int connection = 0;
    int reqid = 0;
    std::string method;
    int value = 0; // the first int parameter, 0 when there is none
    size_t bodySize = 0;
    std::string body; // the whole methodCall document
    // The document as the client's own XML-RPC parser reads it, read on first use (on the test's
    // thread, so that the server's timing stays as it was); null when it reads nothing.
    const XmlNode* document() const
    {
        if (!tried_) {
            parsed_ = std::shared_ptr<const XmlNode>(parseXmlRpc(body));
            tried_ = true;
        }
        return parsed_.get();
    }

    // The value of the parameter at `index` (from 0), as our parser reads it; null when absent.
    // Our parser hangs each further "param" below the one before it (a reply has only one), so
    // the parameters are the "param" elements in document order, wherever they hang.
    const XmlNode* param(size_t index) const
    {
        const auto* root = dynamic_cast<const XmlTag*>(document());
        const XmlNode* params = root ? root->find("params") : nullptr;
        size_t seen = 0;
        const XmlNode* found = nullptr;
        findParam(dynamic_cast<const XmlTag*>(params), index, seen, found);
        return found;
    }
    // Parameter `index` read as an int, a string or a struct member ("gameId"); the fallback when
    // it is missing or of another kind.
    int intParam(size_t index, int fallback = 0) const
    {
        int32_t out = fallback;
        const XmlNode* node = param(index);
        return node && node->getInt(out) ? out : fallback;
    }
    std::string stringParam(size_t index, const std::string& fallback = {}) const
    {
        std::string out;
        const XmlNode* node = param(index);
        return node && node->getString(out) ? out : fallback;
    }
    const XmlNode* member(size_t index, std::string_view name) const
    {
        const XmlNode* node = param(index);
        return node ? node->find(name) : nullptr;
    }
    // A member of the struct parameter `index` read as an int; the fallback when it is missing.
    int intMember(size_t index, std::string_view name, int fallback = 0) const
    {
        int32_t out = fallback;
        const XmlNode* node = member(index, name);
        return node && node->getInt(out) ? out : fallback;
    }

private:
    mutable std::shared_ptr<const XmlNode> parsed_;
    mutable bool tried_ = false;

    static void findParam(const XmlTag* tag, size_t index, size_t& seen, const XmlNode*& found)
    {
        if (!tag)
            return;
        for (const auto& child : tag->children) {
            if (found)
                return;
            const auto* param = dynamic_cast<const XmlTag*>(child.get());
            if (!param || param->name != "param")
                continue;
            if (seen++ == index) {
                found = param->find("value");
                return;
            }
            findParam(param, index, seen, found);
        }
    }
};

// The server's side of one connection, used on the server thread by scripts and posted actions.
// Writes that fail close the session; every write is bounded in time.
class GameSession {
public:
    GameSession(SSL* ssl, int fd, int index) : ssl_(ssl), fd_(fd), index_(index) {}

    int index() const { return index_; }
    bool open() const { return open_; }

    static std::string responseBody(int value)
    {
        return "<?xml version='1.0'?>\n<methodResponse>\n<params>\n<param><value><int>" + std::to_string(value) +
            "</int></value></param>\n</params>\n</methodResponse>\n";
    }
    static std::string faultBody(int code, const std::string& text)
    {
        return "<?xml version='1.0'?>\n<methodResponse>\n<fault>\n<value><struct>\n<member><name>faultCode</name>"
               "<value><int>" + std::to_string(code) + "</int></value></member>\n<member><name>faultString</name>"
               "<value><string>" + text + "</string></value></member>\n</struct></value>\n</fault>\n</methodResponse>\n";
    }
    static std::string pushBody(const std::string& name, int value)
    {
        return "<?xml version='1.0'?>\n<methodCall>\n<methodName>" + name + "</methodName>\n<params>\n"
               "<param><value><int>" + std::to_string(value) + "</int></value></param>\n</params>\n</methodCall>\n";
    }
    static std::string frame(const std::string& type, int reqid, const std::string& body)
    {
        return "type: " + type + " reqid: " + std::to_string(reqid) + " length: " + std::to_string(body.size()) + "\r\n" + body;
    }

    void respondValue(int reqid, int value) { sendRaw(frame("rpcresponse", reqid, responseBody(value))); }
    void respondBody(int reqid, const std::string& body) { sendRaw(frame("rpcresponse", reqid, body)); }
    void fault(int reqid, int code, const std::string& text) { sendRaw(frame("rpcresponse", reqid, faultBody(code, text))); }
    void push(const std::string& name, int value) { sendRaw(frame("push", 0, pushBody(name, value))); }
    // Any reply: `value` is one XML-RPC value ("<value>...</value>", see support/ReplyDocuments.h).
    void respondWith(int reqid, const std::string& value) { respondBody(reqid, wire::response(value)); }
    // Any push: one value under the push's name, or a whole methodCall document.
    void pushValue(const std::string& name, const std::string& value) { pushDocument(wire::push(name, value)); }
    void pushDocument(const std::string& body) { sendRaw(frame("push", 0, body)); }

    void sendRaw(const std::string& bytes)
    {
        size_t sent = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (open_ && sent < bytes.size() && std::chrono::steady_clock::now() < deadline) {
            ERR_clear_error();
            const int n = SSL_write(ssl_, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
            if (n > 0) {
                sent += static_cast<size_t>(n);
                continue;
            }
            const int error = SSL_get_error(ssl_, n);
            if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) {
                open_ = false;
                return;
            }
            pollfd entry{fd_, static_cast<short>(error == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN), 0};
            ::poll(&entry, 1, 10);
        }
        if (sent < bytes.size())
            open_ = false;
    }

    // Ends the connection at once, without the TLS goodbye.
    void drop()
    {
        if (open_)
            ::shutdown(fd_, SHUT_RDWR);
        open_ = false;
    }

private:
    SSL* ssl_;
    int fd_;
    int index_;
    bool open_ = true;
};

// A game server for the tests on 127.0.0.1: TLS with a certificate made at test time, the
// protocol's framing and XML-RPC documents, connections served one after the other on its own
// thread. Scripted per connection (speak TLS, stall the handshake, hang up) and per request
// (answer, answer late, fault, push, drop, garbage); tests may also post actions to the current
// connection. Every loop is bounded in count and time.
class TestGameServer {
public:
    enum class Greeting { Speak, StallHandshake, HangUp };
    using RequestScript = std::function<void(GameSession&, const GameRequest&)>;
    using Action = std::function<void(GameSession&)>;

    static constexpr int maxConnections = 64;
    static constexpr int lifetimeSeconds = 60;

    struct Options {
        const Credential* credential = nullptr;
        // Default: answer every call with its first int parameter.
        RequestScript onRequest;
        // Default: speak TLS on every connection.
        std::function<Greeting(int connection)> greeting;
        int receiveBuffer = 0; // SO_RCVBUF of accepted connections; 0 for the default
        uint16_t port = 0;     // 0: a port of the system's choosing
    };

    explicit TestGameServer(Options options) : options_(std::move(options)), listener_(options_.port)
    {
        if (options_.receiveBuffer > 0)
            ::setsockopt(listener_.fd(), SOL_SOCKET, SO_RCVBUF, &options_.receiveBuffer, sizeof options_.receiveBuffer);
        listener_.listen();
        thread_ = std::thread([this] { serve(); });
    }
    ~TestGameServer() { stop(); }
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    uint16_t port() const { return listener_.port(); }
    // From the next connection on, the server shows this certificate (null: the options' own).
    void presentFromNextConnection(const Credential* credential) { presented_ = credential; }

    void stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    // Runs on the server thread against the current connection, or the next one to speak.
    void post(Action action)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        actions_.push_back(std::move(action));
    }

    // Sends a push of any value on the current connection (or the next one to speak).
    void pushValue(const std::string& name, const std::string& value)
    {
        post([name, value](GameSession& session) { session.pushValue(name, value); });
    }

    // The received requests of one method, in order.
    std::vector<GameRequest> requestsOf(const std::string& method) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<GameRequest> out;
        for (const GameRequest& request : requests_) {
            if (request.method == method)
                out.push_back(request);
        }
        return out;
    }

    // While paused the server reads nothing, so the client's writes back up.
    void pauseReading(bool paused) { paused_ = paused; }

    std::vector<GameRequest> requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    size_t requestCount() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.size();
    }
    int accepted() const { return accepted_; }
    int handshakes() const { return handshakes_; }
    // Requests whose framing the server could not read: a client that writes a request twice or
    // loses part of one shows up here.
    int malformed() const { return malformed_; }

private:
    using Clock = std::chrono::steady_clock;

    void serve()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(lifetimeSeconds);
        int index = 0;
        while (!stop_ && index < maxConnections && Clock::now() < deadline) {
            UniqueFd client = listener_.accept(20);
            if (!client)
                continue;
            ++accepted_;
            serveOne(client.get(), index++, deadline);
        }
    }

    void serveOne(int fd, int index, Clock::time_point deadline)
    {
        const Greeting greeting = options_.greeting ? options_.greeting(index) : Greeting::Speak;
        if (greeting == Greeting::HangUp)
            return;
        if (greeting == Greeting::StallHandshake) {
            // Takes the client's hello and says nothing until the client gives up.
            char sink[1024];
            while (!stop_ && Clock::now() < deadline) {
                pollfd entry{fd, POLLIN, 0};
                if (::poll(&entry, 1, 10) == 1 && ::read(fd, sink, sizeof sink) <= 0)
                    return;
            }
            return;
        }

        timeval limit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
        const Credential* presented = presented_.load();
        const Credential& credential = presented ? *presented : *options_.credential;
        SSL_CTX_use_certificate(context.get(), credential.certificate.get());
        SSL_CTX_use_PrivateKey(context.get(), credential.key.get());
        std::unique_ptr<SSL, void (*)(SSL*)> ssl(SSL_new(context.get()), &SSL_free);
        SSL_set_fd(ssl.get(), fd);
        if (SSL_accept(ssl.get()) != 1) {
            ERR_clear_error();
            return;
        }
        ++handshakes_;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

        GameSession session(ssl.get(), fd, index);
        std::string received;
        char buffer[16384];
        while (session.open() && !stop_ && Clock::now() < deadline) {
            runActions(session);
            if (!session.open())
                break;
            if (paused_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            ERR_clear_error();
            const int n = SSL_read(ssl.get(), buffer, sizeof buffer);
            if (n > 0) {
                received.append(buffer, static_cast<size_t>(n));
                takeRequests(session, received);
                continue;
            }
            const int error = SSL_get_error(ssl.get(), n);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                break; // the client went
            pollfd entry{fd, POLLIN, 0};
            ::poll(&entry, 1, 5);
        }
        if (session.open())
            SSL_shutdown(ssl.get());
        ERR_clear_error();
    }

    void runActions(GameSession& session)
    {
        std::deque<Action> actions;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            actions.swap(actions_);
        }
        for (Action& action : actions) {
            if (session.open())
                action(session);
        }
    }

    // Cuts complete requests off the front of the received text and answers them by the script.
    void takeRequests(GameSession& session, std::string& received)
    {
        while (session.open()) {
            const size_t end = received.find("\r\n");
            if (end == std::string::npos) {
                if (received.size() > 256) {
                    ++malformed_;
                    session.drop();
                }
                return;
            }
            char type[32] = {};
            GameRequest request;
            int length = -1;
            const std::string header = received.substr(0, end);
            if (std::sscanf(header.c_str(), "type: %31s reqid: %d length: %d", type, &request.reqid, &length) != 3 ||
                std::string(type) != "rpc" || length < 0) {
                ++malformed_;
                session.drop();
                return;
            }
            if (received.size() < end + 2 + static_cast<size_t>(length))
                return;
            const std::string body = received.substr(end + 2, static_cast<size_t>(length));
            received.erase(0, end + 2 + static_cast<size_t>(length));
            if (body.rfind("<?xml version='1.0'?>\n<methodCall>", 0) != 0 || !body.ends_with("</methodCall>\n")) {
                ++malformed_;
                session.drop();
                return;
            }
            request.connection = session.index();
            request.bodySize = body.size();
            request.body = body;
            request.method = between(body, "<methodName>", "</methodName>");
            request.value = std::atoi(between(body, "<int>", "</int>").c_str());
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            if (options_.onRequest)
                options_.onRequest(session, request);
            else
                session.respondValue(request.reqid, request.value);
        }
    }

    static std::string between(const std::string& text, const std::string& open, const std::string& close)
    {
        const size_t start = text.find(open);
        if (start == std::string::npos)
            return {};
        const size_t end = text.find(close, start + open.size());
        return end == std::string::npos ? std::string() : text.substr(start + open.size(), end - start - open.size());
    }

    Options options_;
    LoopbackListener listener_;
    std::atomic<bool> stop_{false};
    std::atomic<const Credential*> presented_{nullptr};
    std::atomic<bool> paused_{false};
    std::atomic<int> accepted_{0};
    std::atomic<int> handshakes_{0};
    std::atomic<int> malformed_{0};
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
    std::vector<GameRequest> requests_;
    std::thread thread_;
};

} // namespace vx::test
