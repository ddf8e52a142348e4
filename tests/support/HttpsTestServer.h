/*
 * Runs a small TLS server inside the test process. The constructor loads the credential, listens
 * and starts the accept thread, which gives each connection a thread of its own in serve(). There
 * one request head is read and recorded, its path is looked up in routes_, and one answer is sent
 * or held back. mutex_ guards the routes, the requests and the list of connection threads, while
 * stop_ ends the accept loop and the stalled waits.
 */
#pragma once

#include "brask/Base64.h"
#include "support/LoopbackListener.h"
#include "support/TestCertificates.h"

#include <openssl/ssl.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

// An HTTPS server on 127.0.0.1 for tests: answers GET requests by path from a script, each
// connection on its own thread, and records what was asked. Every wait is bounded; a stalled
// answer waits until the client gives up or the server goes.
class HttpsTestServer {
public:
    // One scripted answer. The basicAuth check comes before the stalls: a request without the
    // right credentials gets a complete 401 even when a stall is set.
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::string> headers; // "Name: value"
        bool stall = false;               // send nothing at all
        bool stallAfterHeaders = false;   // send the status and headers, then nothing
        std::string basicAuth;            // "user:password" required, else 401
    };
    struct Request {
        std::string path;
        std::string authorization;
    };

    static Response ok(std::string body) { return answer(200, std::move(body)); }
    static Response answer(int status, std::string body, std::vector<std::string> headers = {})
    {
        Response response;
        response.status = status;
        response.body = std::move(body);
        response.headers = std::move(headers);
        return response;
    }
    static Response redirect(const std::string& location) { return answer(302, "", {"Location: " + location}); }
    static Response stalled(bool afterHeaders)
    {
        Response response;
        response.stall = !afterHeaders;
        response.stallAfterHeaders = afterHeaders;
        return response;
    }

    explicit HttpsTestServer(const Credential& credential)
        : context_(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free)
    {
        SSL_CTX_use_certificate(context_.get(), credential.certificate.get());
        SSL_CTX_use_PrivateKey(context_.get(), credential.key.get());
        listener_.listen(16);
        // Started in the body, not the initialiser list, because the thread uses mutex_ and other
        // members declared after thread_. Listening comes first, so clients can connect as soon as
        // the constructor returns.
        thread_ = std::thread([this] { acceptLoop(); });
    }
    ~HttpsTestServer()
    {
        // The accept thread is joined before the connections are, so none can be added to the list
        // while it is walked.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        std::lock_guard lock(mutex_);
        for (auto& connection : connections_)
            connection.join();
    }
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    void route(const std::string& path, Response response)
    {
        std::lock_guard lock(mutex_);
        // A path routed twice keeps the later answer. Routes may change while the server runs; a
        // request already being answered keeps its own copy.
        routes_[path] = std::move(response);
    }
    uint16_t port() const { return listener_.port(); }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port()) + path; }
    std::vector<Request> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    static constexpr int waitLimitMs = 10000;

private:
    void acceptLoop()
    {
        // Each pass counts as 50, whether or not a client came, so the loop makes at most 60000 /
        // 50 = 1200 passes.
        for (int waited = 0; waited < 60000 && !stop_; waited += 50) {
            UniqueFd client = listener_.accept(50);
            if (!client)
                continue;
            // 10000 / 1000 gives 10 seconds for each blocking receive or send, so a silent client
            // cannot hold its thread in one forever.
            timeval limit{waitLimitMs / 1000, 0};
            ::setsockopt(client.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ::setsockopt(client.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            std::lock_guard lock(mutex_);
            // The lambda carries the bare descriptor, and serve() takes ownership again through a
            // new UniqueFd.
            connections_.emplace_back([this, fd = client.release()] { serve(UniqueFd(fd)); });
        }
    }

    // Waits, bounded, until the client goes or the server stops.
    void waitForClientToGo(SSL* ssl, int fd)
    {
        for (int waited = 0; waited < waitLimitMs && !stop_; waited += 50) {
            pollfd entry{fd, POLLIN, 0};
            char sink[256];
            // Anything the client still sends is read and thrown away; a result of 0 or less means
            // that it closed or the connection failed.
            if (::poll(&entry, 1, 50) == 1 && SSL_read(ssl, sink, sizeof sink) <= 0)
                return;
        }
    }

    void serve(UniqueFd client)
    {
        // Declared after the client parameter, so the SSL object is freed before the descriptor is
        // closed.
        std::unique_ptr<SSL, void (*)(SSL*)> ssl(SSL_new(context_.get()), &SSL_free);
        SSL_set_fd(ssl.get(), client.get());
        // A client that refuses the certificate ends here, so it leaves nothing in requests().
        if (SSL_accept(ssl.get()) != 1)
            return;
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
            const int n = SSL_read(ssl.get(), buffer, sizeof buffer);
            if (n <= 0)
                return;
            head.append(buffer, static_cast<size_t>(n));
        }
        Request request;
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4:
        // "/a". A query string stays part of the path and of the route lookup.
        const size_t pathStart = head.find(' ');
        const size_t pathEnd = head.find(' ', pathStart + 1);
        if (pathStart != std::string::npos && pathEnd != std::string::npos)
            request.path = head.substr(pathStart + 1, pathEnd - pathStart - 1);
        // Walks from one line end to the next, starting after the request line. It stops at the
        // blank line, where nothing follows the last line end.
        for (size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
            const size_t end = head.find("\r\n", at + 2);
            const std::string line = head.substr(at + 2, end - at - 2);
            if (line.rfind("Authorization: ", 0) == 0)
                request.authorization = line.substr(15);
            at = end;
        }
        Response response;
        {
            // The answer is copied out under the lock, which is then released, so a stalled
            // connection does not hold up the others. The request is recorded before the
            // credentials are checked, so refused attempts are listed too.
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            const auto found = routes_.find(request.path);
            response = found != routes_.end() ? found->second : answer(404, "no such path");
        }
        std::string expected = base64Encode(response.basicAuth);
        // The header value is a single line, so line breaks in the encoded text must go before
        // comparing: "a:b" expects "Basic YTpi".
        std::erase(expected, '\n');
        if (!response.basicAuth.empty() && request.authorization != "Basic " + expected)
            response = answer(401, "who are you?", {"WWW-Authenticate: Basic realm=\"test\""});
        if (response.stall) {
            waitForClientToGo(ssl.get(), client.get());
            return;
        }
        std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " Test\r\nConnection: close\r\n";
        if (!response.stallAfterHeaders)
            reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        else
            reply += "Content-Length: 100000\r\n";
        for (const auto& header : response.headers)
            reply += header + "\r\n";
        reply += "\r\n";
        if (!response.stallAfterHeaders)
            reply += response.body;
        SSL_write(ssl.get(), reply.data(), static_cast<int>(reply.size()));
        if (response.stallAfterHeaders) {
            waitForClientToGo(ssl.get(), client.get());
            return;
        }
        // Sends the TLS close notice, so the client sees an orderly end and not a cut connection.
        SSL_shutdown(ssl.get());
    }

    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context_;
    LoopbackListener listener_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
};

} // namespace vx::test
