/*
 * Runs downloads against an HTTPS server on the local machine and checks what they leave behind.
 * Constructing a Download starts its transfer, so a test sets its routes first, constructs the
 * download, polls done through finish, and then reads success, size, data, status or error. The
 * cases cover bodies kept in memory or written to a file, answers and addresses that are refused,
 * time limits, and which host receives credentials.
 */
#include "Download.h"

#include "TestUpdateService.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace vx;
using vx::launcher::Download;
using vx::launcher::DownloadOptions;
using vx::test::HttpsTestServer;

namespace {

// The guard is declared before the service, so it is destroyed after it.
class DownloadTest : public ::testing::Test {
protected:
    // Trusts the certificate authority of the test service, without which its answers would be
    // refused. Cases change their own copy.
    DownloadOptions options() const
    {
        DownloadOptions made;
        made.caFile = service.caFile;
        // Generous for a loaded machine; the time-out cases set 1 s.
        made.connectTimeoutSeconds = 10;
        made.stallTimeoutSeconds = 10;
        return made;
    }
    // Waits, bounded, for the transfer to end.
    static void finish(Download& download)
    {
        // At most 1000 rounds of 10 ms, about 10 seconds. A failed assertion below leaves this
        // helper but not the test that called it.
        for (int i = 0; i < 1000 && !download.done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(download.done());
    }
    // Returns after the transfer has ended or the wait ran out. Without a file name the body is
    // kept in memory.
    std::unique_ptr<Download> fetch(const std::string& url, const std::string& file = {}, const std::string& credentials = {})
    {
        auto download = std::make_unique<Download>(url, file, credentials, options());
        finish(*download);
        return download;
    }

    test::PlatformGuard guard;
    test::TestUpdateService service;
};

TEST_F(DownloadTest, MemoryBodiesEndInANulAndFilesAreClosedWhenDone)
{
    service.server->route("/text", HttpsTestServer::ok("hello"));
    service.server->route("/empty", HttpsTestServer::ok(""));
    // 70000 bytes do not fit in one TLS record of at most 16384, so the body arrives in several
    // pieces. The pattern repeats after 256 bytes and contains NULs, which must not end the body
    // early.
    std::string big(70000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    service.server->route("/big", HttpsTestServer::ok(big));

    auto text = fetch(service.server->url("/text"));
    EXPECT_TRUE(text->success()) << text->error();
    EXPECT_EQ(text->size(), 5u);
    // Five bytes and the closing NUL: data counts it, size does not.
    ASSERT_EQ(text->data().size(), 6u);
    EXPECT_EQ(std::string(text->data().data()), "hello");
    EXPECT_EQ(text->status(), 200);

    auto empty = fetch(service.server->url("/empty"));
    EXPECT_TRUE(empty->success());
    EXPECT_EQ(empty->size(), 0u);
    // An empty body gets no NUL either, so data must not be read as a string without checking.
    EXPECT_TRUE(empty->data().empty());

    const std::string path = service.folder.file("big.bin");
    auto file = fetch(service.server->url("/big"), path);
    EXPECT_TRUE(file->success()) << file->error();
    EXPECT_EQ(file->size(), big.size());
    EXPECT_TRUE(file->data().empty());
    // The file is read while the download object still exists, so it must be complete and closed
    // by the time done is true.
    EXPECT_EQ(test::fileBytes(path), big);

    // A file that cannot be made: done from the start, no thread, no success.
    Download nowhere(service.server->url("/big"), service.folder.file("missing/folder/file"), {}, options());
    EXPECT_TRUE(nowhere.done());
    EXPECT_FALSE(nowhere.success());
    EXPECT_FALSE(nowhere.isRunning());

    // Memory mode is bounded.
    DownloadOptions small = options();
    // Far below the 70000 bytes served, so the transfer must fail rather than hand over a
    // shortened body.
    small.maxMemoryBytes = 1000;
    Download capped(service.server->url("/big"), {}, {}, small);
    finish(capped);
    EXPECT_FALSE(capped.success());
}

// Goes through answers, redirects and schemes with one expected result each, then through servers
// that do not answer or cannot be verified.
TEST_F(DownloadTest, OnlyVerifiedHttpsWithA2xxStatusSucceeds)
{
    const std::string port = std::to_string(service.server->port());
    service.server->route("/missing", HttpsTestServer::answer(404, "OK"));
    // Same machine and port, but plain http: a redirect may not leave https, while the next one
    // stays within it.
    service.server->route("/toHttp", HttpsTestServer::redirect("http://127.0.0.1:" + port + "/text"));
    service.server->route("/toHttps", HttpsTestServer::redirect("/text"));
    service.server->route("/text", HttpsTestServer::ok("hello"));
    service.server->route("/stall", HttpsTestServer::stalled(false));
    service.server->route("/stallBody", HttpsTestServer::stalled(true));

    struct Case {
        std::string url;
        bool success;
        long stallSeconds;
    };
    // The last field is the stall limit in seconds, short for the two routes that stall so that
    // the test does not wait long.
    const Case cases[] = {
        {service.server->url("/text"), true, 10},
        {service.server->url("/toHttps"), true, 10},
        {service.server->url("/missing"), false, 10},
        {service.server->url("/toHttp"), false, 10},
        {"http://127.0.0.1:" + port + "/text", false, 10},
        {service.server->url("/stall"), false, 1},
        {service.server->url("/stallBody"), false, 1},
    };
    for (const Case& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        DownloadOptions limited = options();
        limited.stallTimeoutSeconds = c.stallSeconds;
        auto download = std::make_unique<Download>(c.url, std::string(), std::string(), limited);
        finish(*download);
        EXPECT_EQ(download->success(), c.success) << c.url << ": " << download->error();
        // A stalled transfer must end within 1 + 5 = 6 seconds, the others within 15.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(c.stallSeconds + 5)) << c.url;
    }

    // A server that never takes the connection.
    test::LoopbackListener stalled;
    stalled.stall();
    DownloadOptions limited = options();
    // The connection has its own limit. The stall limit stays at 10 seconds, so ending within 5
    // shows that this one took effect.
    limited.connectTimeoutSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    Download unanswered("https://127.0.0.1:" + std::to_string(stalled.port()) + "/text", {}, {}, limited);
    finish(unanswered);
    EXPECT_FALSE(unanswered.success());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The two bytes are the body of the 404 answer. A successful download of it would hold three,
    // with the NUL.
    EXPECT_EQ(fetch(service.server->url("/missing"))->data().size(), 2u) << "the body is kept, not terminated";

    // A server the CA file does not vouch for, and one certified for another host.
    DownloadOptions untrusted = options();
    untrusted.caFile.clear();
    Download unknown(service.server->url("/text"), {}, {}, untrusted);
    finish(unknown);
    EXPECT_FALSE(unknown.success());
    test::TestUpdateService elsewhere("DNS:other.vantorix.test");
    elsewhere.server->route("/text", HttpsTestServer::ok("hello"));
    DownloadOptions forElsewhere = options();
    // The authority of this server is trusted here, so only the host name in its certificate can
    // cause the failure.
    forElsewhere.caFile = elsewhere.caFile;
    Download wrongHost(elsewhere.server->url("/text"), {}, {}, forElsewhere);
    finish(wrongHost);
    EXPECT_FALSE(wrongHost.success());
    EXPECT_TRUE(elsewhere.server->requests().empty()) << "nothing is asked of an unverified server";
}

// Credentials are needed at the first host and must be left behind when a redirect leads to
// another.
TEST_F(DownloadTest, CredentialsGoOnlyToTheAddressedHost)
{
    HttpsTestServer::Response secret = HttpsTestServer::ok("secret");
    secret.basicAuth = "webuser:pa55";
    service.server->route("/secret", secret);
    // The same server and route under a different host name, which is enough to count as another
    // host.
    const std::string otherHost = "https://localhost:" + std::to_string(service.server->port()) + "/secret";
    service.server->route("/away", HttpsTestServer::redirect(otherHost));

    EXPECT_FALSE(fetch(service.server->url("/secret"))->success()) << "401 without credentials";
    auto allowed = fetch(service.server->url("/secret"), {}, "webuser:pa55");
    EXPECT_TRUE(allowed->success()) << allowed->error();
    EXPECT_EQ(std::string(allowed->data().data()), "secret");

    // The redirect is followed, but without credentials the protected route refuses, so the
    // download fails.
    EXPECT_FALSE(fetch(service.server->url("/away"), {}, "webuser:pa55")->success());
    const auto requests = service.server->requests();
    ASSERT_FALSE(requests.empty());
    // The last request shows that the second host was really asked, and the next line that it was
    // told nothing.
    EXPECT_EQ(requests.back().path, "/secret");
    EXPECT_EQ(requests.back().authorization, "") << "the redirect's host is another";
}

} // namespace
