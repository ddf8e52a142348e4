#include "Launcher.h"

#include "barpack/BarPacker.h"
#include "TestUpdateService.h"
#include "brask/Registry.h"
#include "platform/Platform.h"
#include "platform/PosixProcessControl.h"
#include "platform/headless/HeadlessProcessControl.h"
#include "platform/headless/HeadlessSplashWindow.h"
#include "support/PlatformGuard.h"
#include "support/ScopedEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace vx;
using platform::HeadlessProcessControl;
using platform::HeadlessSplashWindow;
using platform::Platform;
using platform::SplashEvent;
using test::HttpsTestServer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string launchUrl = "vantorix:elsewhere.example.test:443?action=replay&game=12";

// A launcher over a temporary game folder (client program and archive) that asks the test
// update service, with a headless window that clicks now and then and processes that are only
// recorded.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Registry& registry = *Registry::instance();
        ASSERT_TRUE(registry.writeString(service.server->url("/clientCheck/"), "ClientCheckURL"));
        ASSERT_TRUE(registry.writeString(service.caFile, "caFile"));
        auto& store = Platform::instance().settingsStore();
        // Generous for a loaded machine; the stall cases set 1 s.
        ASSERT_TRUE(store.set("updateConnectTimeout", platform::SettingsValue::ofNumber(10)));
        setStallTimeout(10);
        gameFolder = game.path().string() + "/";
        game.write("Vantorix", "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" +
            records.file("client") + "'\n");
        std::filesystem::permissions(gameFolder + "Vantorix", std::filesystem::perms::owner_all);
        writeBuild("7");
        prepareWindow();
    }

    void setStallTimeout(uint32_t seconds)
    {
        ASSERT_TRUE(Platform::instance().settingsStore().set("updateStallTimeout", platform::SettingsValue::ofNumber(seconds)));
    }

    void writeBuild(const std::string& text)
    {
        std::string archive, error;
        ASSERT_TRUE(BarPacker::build({{"build.txt", text + "\r\n"}}, archive, error)) << error;
        game.write("Vantorix.bar", archive);
    }

    // The next launcher's window: it clicks every 20 ticks, so a launcher that waits for a click
    // after a final error ends soon. Valid while the launcher runs.
    void prepareWindow()
    {
        nextWindow = std::make_unique<HeadlessSplashWindow>();
        window = nextWindow.get();
        window->setScript([this, last = -1](HeadlessSplashWindow& w) mutable {
            ticks = w.ticks();
            if (w.ticks() % 20 == 19 && w.ticks() != last) {
                last = w.ticks();
                w.pushEvent(SplashEvent::Kind::ButtonDown);
                w.pushEvent(SplashEvent::Kind::ButtonUp);
            }
        });
        Platform::instance().setSplashWindowFactory(
            [this]() -> std::unique_ptr<platform::SplashWindow> { return std::move(nextWindow); });
    }

    int run(std::optional<std::string> url = launchUrl)
    {
        launcher::Launcher launcher({url, gameFolder + "launcher", "/nonexistent"});
        const int code = launcher.run();
        status = launcher.status();
        installerPath = launcher.installerPath();
        buildNumber = launcher.buildNumber();
        return code;
    }

    HeadlessProcessControl& processes() { return dynamic_cast<HeadlessProcessControl&>(Platform::instance().processes()); }
    std::vector<std::string> checkPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& request : service.server->requests())
            paths.push_back(request.path);
        return paths;
    }

    test::PlatformGuard guard;
    test::TestUpdateService service;
    test::TempDir game;
    test::TempDir records;
    test::TempDir temporary;
    test::ScopedEnv tmpdir{"TMPDIR", temporary.path().string()};
    std::string gameFolder;
    std::unique_ptr<HeadlessSplashWindow> nextWindow;
    HeadlessSplashWindow* window = nullptr;
    int ticks = 0;
    std::string status;
    std::string installerPath;
    int buildNumber = -1;
};

TEST_F(LauncherTest, RepliesDecideBetweenClientInstallerAndFailure)
{
    const std::string installer = "#!/bin/sh\necho installing\n";
    const std::string digest = test::TestUpdateService::sha256(installer);
    std::string upperDigest = digest;
    for (char& c : upperDigest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string port = std::to_string(service.server->port());
    service.server->route("/installer", HttpsTestServer::ok(installer));
    const std::string address = service.server->url("/installer");

    enum Outcome { Client, Installer, Nothing };
    struct Case {
        const char* name;
        HttpsTestServer::Response reply;
        int exitCode;
        std::string status;
        Outcome outcome;
    };
    const Case cases[] = {
        {"OK", HttpsTestServer::ok("OK"), 0, "Checking for updates...", Client},
        {"OK and a line feed", HttpsTestServer::ok("OK\n"), 0, "Checking for updates...", Client},
        {"OK and blanks", HttpsTestServer::ok("OK \t\r\n"), 0, "Checking for updates...", Client},
        {"ERROR", HttpsTestServer::ok("ERROR"), 0, "Error checking for updates.", Nothing},
        {"NOT OK", HttpsTestServer::ok("NOT OK"), 0, "Download failed.", Nothing},
        {"empty", HttpsTestServer::ok(""), 0, "Unable to check for updates.", Nothing},
        {"404 with a body", HttpsTestServer::answer(404, "OK"), 0, "Unable to check for updates.", Nothing},
        {"401", HttpsTestServer::answer(401, "OK", {"WWW-Authenticate: Basic realm=\"x\""}), 0,
            "Unable to check for updates.", Nothing},
        {"redirect to http",
            HttpsTestServer::redirect("http://127.0.0.1:" + port + "/clientCheck/0007"), 0,
            "Unable to check for updates.", Nothing},
        {"stall", HttpsTestServer::stalled(false), 0, "Unable to check for updates.", Nothing},
        {"installer", HttpsTestServer::ok(address + "\n" + digest + "\n"), 1, "Download complete.", Installer},
        {"installer, digest in capitals", HttpsTestServer::ok(address + "\r\n" + upperDigest), 1,
            "Download complete.", Installer},
        {"installer, wrong digest", HttpsTestServer::ok(address + "\n" + std::string(64, 'a')), 0, "Download failed.",
            Nothing},
        {"installer, no digest", HttpsTestServer::ok(address), 0, "Download failed.", Nothing},
        {"installer over http", HttpsTestServer::ok("http://127.0.0.1:" + port + "/installer\n" + digest), 0,
            "Download failed.", Nothing},
        {"installer missing", HttpsTestServer::ok(service.server->url("/gone") + "\n" + digest), 0,
            "Download failed.", Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::instance().setProcesses(std::make_unique<HeadlessProcessControl>());
        service.server->route("/clientCheck/0007", c.reply);
        setStallTimeout(c.reply.stall ? 1 : 10);
        prepareWindow();
        EXPECT_EQ(run(), c.exitCode);
        EXPECT_EQ(status, c.status);
        const auto& started = processes().started();
        switch (c.outcome) {
        case Client:
            EXPECT_THAT(started, ElementsAre(HeadlessProcessControl::Started{gameFolder + "Vantorix", {"--url", launchUrl}, gameFolder}));
            break;
        case Installer:
            ASSERT_THAT(started, ElementsAre(HeadlessProcessControl::Started{installerPath, {"/url=" + launchUrl}, ""}));
            EXPECT_EQ(test::fileBytes(installerPath), installer);
            EXPECT_EQ(std::filesystem::status(std::filesystem::path(installerPath).parent_path()).permissions() &
                    std::filesystem::perms::all,
                std::filesystem::perms::owner_all) << "a private folder";
            break;
        case Nothing:
            EXPECT_THAT(started, IsEmpty());
            break;
        }
        if (c.outcome != Installer) {
            EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "a failed download leaves nothing behind";
        }
        EXPECT_LT(ticks, 1000) << "ended by itself or by a click";
        std::filesystem::remove_all(temporary.path());
        std::filesystem::create_directories(temporary.path());
    }
}

} // namespace
