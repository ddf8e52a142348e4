/*
 * Runs the whole launcher against a local update service and checks what it starts, shows and
 * leaves behind. The fixture lays out a game folder with a client script and an archive carrying
 * the build number, and points the settings at the service. A test then sets the reply to the
 * check, prepares a window and calls run, which copies the launcher's results into the fixture.
 * Processes are normally just recorded by a headless control, and one test swaps in real ones. A
 * window serves one launcher, so prepareWindow comes before each further run.
 */
#include "support/PackedArchive.h"
#include "Launcher.h"

#include "barpack/BarPacker.h"
#include "TestUpdateService.h"
#include "ArchiveBytes.h"
#include "brask/io/ArchiveManager.h"
#include "platform/graphics/FontLibrary.h"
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

// Its host is not the test service, so a check sent to the host of the launch URL would be missing
// from the service's requests.
const std::string launchUrl = "vantorix:elsewhere.example.test:443?action=replay&game=12";

// A launcher over a temporary game folder (client program and archive) that asks the test
// update service, with a headless window that clicks now and then and processes that are only
// recorded.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Registry& registry = *Registry::instance();
        // The launcher appends the build number to this address, so it ends in a slash.
        ASSERT_TRUE(registry.writeString(service.server->url("/clientCheck/"), "ClientCheckURL"));
        ASSERT_TRUE(registry.writeString(service.caFile, "caFile"));
        auto& store = Platform::instance().settingsStore();
        // Generous for a loaded machine; the stall cases set 1 s.
        ASSERT_TRUE(store.set("updateConnectTimeout", platform::SettingsValue::ofNumber(10)));
        setStallTimeout(10);
        gameFolder = game.path().string() + "/";
        // When really started, the script writes its working folder and then its arguments, one to
        // a line, into the record file.
        game.write("Vantorix", "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" +
            records.file("client") + "'\n");
        // Gives the script its execute permission, without which it could not be started.
        std::filesystem::permissions(gameFolder + "Vantorix", std::filesystem::perms::owner_all);
        // Build 7 makes the launcher ask for /clientCheck/0007, the route most tests set.
        writeBuild("7");
        prepareWindow();
    }

    void setStallTimeout(uint32_t seconds)
    {
        ASSERT_TRUE(Platform::instance().settingsStore().set("updateStallTimeout", platform::SettingsValue::ofNumber(seconds)));
    }

    // Replaces the archive by one holding just build.txt, with the text as its first line.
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
        // The factory moves the owning pointer away, so this plain one is kept for setting scripts
        // and reading the window.
        window = nextWindow.get();
        window->setScript([this, last = -1](HeadlessSplashWindow& w) mutable {
            ticks = w.ticks();
            // The first click comes at tick 19, the next at 39. Remembering the last tick keeps a
            // script called several times within one tick from clicking again.
            if (w.ticks() % 20 == 19 && w.ticks() != last) {
                last = w.ticks();
                w.pushEvent(SplashEvent::Kind::ButtonDown);
                w.pushEvent(SplashEvent::Kind::ButtonUp);
            }
        });
        // Hands the window over once; a further request gets null until prepareWindow runs again.
        Platform::instance().setSplashWindowFactory(
            [this]() -> std::unique_ptr<platform::SplashWindow> { return std::move(nextWindow); });
    }

    // Runs one launcher from inside the game folder and keeps copies of its results. A test that
    // compares them must do so before its next run.
    int run(std::optional<std::string> url = launchUrl)
    {
        // Stored before run begins, because a window script may read the status through current
        // while the launcher runs.
        current = std::make_unique<launcher::Launcher>(launcher::LauncherSetup{url, gameFolder + "launcher", "/nonexistent"});
        const int code = current->run();
        status = current->status();
        installerPath = current->installerPath();
        buildNumber = current->buildNumber();
        return code;
    }

    // Valid while a headless control is installed; the cast throws once a test has put in real
    // processes. Fetch it anew after setProcesses, which replaces the object.
    HeadlessProcessControl& processes() { return dynamic_cast<HeadlessProcessControl&>(Platform::instance().processes()); }
    // Collects the paths from all requests so far, not just from the last run.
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
    // Must follow temporary, whose path it uses. Downloads then go to a folder whose contents the
    // tests can check.
    test::ScopedEnv tmpdir{"TMPDIR", temporary.path().string()};
    std::string gameFolder;
    std::unique_ptr<launcher::Launcher> current;
    std::unique_ptr<HeadlessSplashWindow> nextWindow;
    HeadlessSplashWindow* window = nullptr;
    int ticks = 0;
    std::string status;
    std::string installerPath;
    int buildNumber = -1;
};

// Takes one reply at a time through a whole launcher run and compares exit code, last status,
// started program and leftover files.
TEST_F(LauncherTest, RepliesDecideBetweenClientInstallerAndFailure)
{
    const std::string installer = "#!/bin/sh\necho installing\n";
    const std::string digest = test::TestUpdateService::sha256(installer);
    std::string upperDigest = digest;
    // The cast is needed because toupper is undefined for negative values other than EOF.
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
    // Blanks after OK do not matter, but other text is not accepted as OK. "NOT OK" is neither OK
    // nor ERROR, so it is taken as an installer reply and ends in "Download failed.". An answer
    // that did not succeed ends in "Unable to check for updates." even when its body says OK.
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
        // A new control for each case, so that the list of started programs holds this case alone.
        Platform::instance().setProcesses(std::make_unique<HeadlessProcessControl>());
        service.server->route("/clientCheck/0007", c.reply);
        // A stalled reply is given up after 1 second instead of 10 to keep the test short.
        setStallTimeout(c.reply.stall ? 1 : 10);
        prepareWindow();
        EXPECT_EQ(run(), c.exitCode);
        EXPECT_EQ(status, c.status);
        const auto& started = processes().started();
        switch (c.outcome) {
        case Client:
            // The client gets the option and the URL as two separate arguments and runs in the
            // game folder.
            EXPECT_THAT(started, ElementsAre(HeadlessProcessControl::Started{gameFolder + "Vantorix", {"--url", launchUrl}, gameFolder}));
            break;
        case Installer:
            // The installer gets its URL joined to the option as one argument and no working
            // folder. Being fatal, this check also keeps the file reads below from using a wrong
            // path.
            ASSERT_THAT(started, ElementsAre(HeadlessProcessControl::Started{installerPath, {"/url=" + launchUrl}, ""}));
            EXPECT_EQ(test::fileBytes(installerPath), installer);
            // Access for the owner alone, 0700, so other users can neither read nor replace the
            // installer in it.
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
        // Removes the installer of this case, which would make the next emptiness check fail. The
        // folder is made again because TMPDIR still names it.
        std::filesystem::remove_all(temporary.path());
        std::filesystem::create_directories(temporary.path());
    }
}

// The leading number of build.txt becomes the path of the check, and the request goes to the
// configured service although the launch URL names another host.
TEST_F(LauncherTest, TheBuildNumberNamesTheCheckAndTheLaunchUrlNoHost)
{
    service.server->route("/clientCheck/0007", HttpsTestServer::ok("ERROR"));
    service.server->route("/clientCheck/12345", HttpsTestServer::ok("ERROR"));
    service.server->route("/clientCheck/0000", HttpsTestServer::ok("ERROR"));
    service.server->route("/clientCheck/0388", HttpsTestServer::ok("ERROR"));
    struct Case {
        std::string build;
        int number;
        std::string path;
    };
    // 7 is padded to four digits as 0007, 12345 is longer and stays whole, and a text not
    // beginning with a digit counts as 0.
    const Case cases[] = {{"7", 7, "/clientCheck/0007"}, {"12345 beta", 12345, "/clientCheck/12345"},
        {"beta 2", 0, "/clientCheck/0000"}};
    // The service keeps its requests over all runs, so the count before a run is remembered and
    // must grow by exactly one.
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        writeBuild(c.build);
        prepareWindow();
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(buildNumber, c.number);
        const auto paths = checkPaths();
        ASSERT_EQ(paths.size(), asked + 1) << "one check, at the configured service";
        EXPECT_EQ(paths.back(), c.path);
        asked = paths.size();
    }
    // The game's own archive carries the build of the data.
    std::filesystem::copy_file(vx::test::packedArchive(), gameFolder + "Vantorix.bar",
        std::filesystem::copy_options::overwrite_existing);
    prepareWindow();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(buildNumber, 388);
    EXPECT_EQ(checkPaths().back(), "/clientCheck/0388");
}

// A build lays the programs out in folders of their own, the archive above them: the launcher in
// "launcher/", pointed by "GameDir" at the client in "app/", finds the archive where the client
// does, and with it the build number, the splash picture and the status line's font.
TEST_F(LauncherTest, InABuildsLayoutTheArchiveAboveTheClientIsFound)
{
    service.server->route("/clientCheck/0388", HttpsTestServer::ok("ERROR"));
    test::TempDir build;
    std::filesystem::create_directories(build.path() / "app");
    std::filesystem::create_directories(build.path() / "launcher");
    std::filesystem::copy_file(gameFolder + "Vantorix", build.path() / "app" / "Vantorix");
    std::filesystem::copy_file(vx::test::packedArchive(), build.path() / "Vantorix.bar");
    // The launcher's own folder holds no client in this layout, so this setting is what leads to
    // it.
    ASSERT_TRUE(Registry::instance()->writeString((build.path() / "app").string(), "GameDir"));
    prepareWindow();
    // Keeps the window reachable after the launcher has taken it over. The launcher in current
    // stays in place until the picture has been checked.
    HeadlessSplashWindow* shown = window;
    // Built by hand instead of through run, which would place the launcher in the fixture's game
    // folder.
    current = std::make_unique<launcher::Launcher>(
        launcher::LauncherSetup{std::nullopt, (build.path() / "launcher" / "launcher").string(), "/nonexistent"});
    EXPECT_EQ(current->run(), 0);
    EXPECT_EQ(current->buildNumber(), 388);
    EXPECT_EQ(checkPaths().back(), "/clientCheck/0388");
    EXPECT_EQ(current->status(), "Error checking for updates.");
    // The splash picture above the status line, and the status line's font where its loader reads
    // it (the library tries that once a process, so earlier tests' archives decide what it drew).
    const platform::ArgbImage& picture = shown->contents();
    ASSERT_EQ(picture.width(), launcher::SplashPicture::width);
    // Samples every fourth pixel of every fourth row and stops 8 rows above the status line, so
    // that its text cannot be counted as picture. The mask drops alpha: black counts as empty.
    int coloured = 0;
    for (int y = 0; y < launcher::SplashPicture::statusY - 8; y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            coloured += (picture.pixel(x, y) & 0xffffffu) != 0;
    EXPECT_GT(coloured, 1000) << "the splash picture";
    // The archive opened must be the one above the client, not the fixture's own.
    EXPECT_EQ(ArchiveManager::instance()->archive().path(), (build.path() / "Vantorix.bar").string());
    EXPECT_FALSE(launcher::archiveBytes(ArchiveManager::Fonts, platform::FontLibrary::fallbackFile).empty());
}

// Steps through the events in order: during the check they do nothing, and after the error it
// takes a release that leaves no button down.
TEST_F(LauncherTest, OnlyAClickAfterAFinalErrorCloses)
{
    service.server->route("/clientCheck/0007", HttpsTestServer::ok("ERROR"));
    prepareWindow();
    int step = 0;
    // Replaces the regular clicks, so the launcher can end through these events alone.
    window->setScript([&](HeadlessSplashWindow& w) {
        if (step == 0) {
            // Checking: neither a click nor a close request ends it.
            w.pushEvent(SplashEvent::Kind::CloseRequested);
            w.pushEvent(SplashEvent::Kind::ButtonDown);
            w.pushEvent(SplashEvent::Kind::ButtonUp);
            ++step;
        } else if (step == 1 && current->status() == "Error checking for updates.") {
            // Two presses and one release leave one button down, and the close requests change
            // nothing, so the window must still be there for the next step.
            w.pushEvent(SplashEvent::Kind::CloseRequested);
            w.pushEvent(SplashEvent::Kind::CloseRequested);
            w.pushEvent(SplashEvent::Kind::ButtonDown);
            w.pushEvent(SplashEvent::Kind::ButtonDown);
            w.pushEvent(SplashEvent::Kind::ButtonUp);
            ++step;
        } else if (step == 2) {
            // Still there with one button down: its release closes.
            w.pushEvent(SplashEvent::Kind::ButtonUp);
            ++step;
        }
    });
    EXPECT_EQ(run(), 0);
    // Three steps taken show that the launcher outlived the first two groups of events and did not
    // end early.
    EXPECT_EQ(step, 3);
    EXPECT_THAT(processes().started(), IsEmpty());
}

// The script checks the window while it is shown, then clicks on each new tick so the run ends
// soon.
TEST_F(LauncherTest, TheWindowIsFramedAndCentredUnlessTheScreenIsItsSize)
{
    service.server->route("/clientCheck/0007", HttpsTestServer::ok("ERROR"));
    struct Case {
        int screenWidth, screenHeight;
        platform::Rect placement;
        bool borderless;
    };
    // On the larger screen the 512 by 272 picture is centred: (1024 - 512) / 2 = 256 and (768 -
    // 272) / 2 = 248, with the far edges at 768 and 520. On a screen of just that size it starts
    // at 0, 0 without a frame.
    const Case cases[] = {{1024, 768, {256, 248, 768, 520}, false}, {512, 272, {0, 0, 512, 272}, true}};
    for (const Case& c : cases) {
        prepareWindow();
        window->setScreenSize(c.screenWidth, c.screenHeight);
        HeadlessSplashWindow* shown = window;
        bool checked = false;
        int clicked = -1;
        window->setScript([&](HeadlessSplashWindow& w) {
            // At most one click a tick, however often the script is called.
            if (w.ticks() == clicked)
                return;
            clicked = w.ticks();
            if (!checked) {
                checked = true;
                EXPECT_EQ(shown->title(), "Vantorix Launcher");
                EXPECT_EQ(shown->tickMs(), 500);
                EXPECT_EQ(shown->clientPlacement(), c.placement);
                EXPECT_EQ(shown->borderless(), c.borderless);
                EXPECT_EQ(shown->topmost(), c.borderless);
            }
            w.pushEvent(SplashEvent::Kind::ButtonDown);
            w.pushEvent(SplashEvent::Kind::ButtonUp);
        });
        EXPECT_EQ(run(), 0);
        // Without this, a script that never ran would let its expectations pass unnoticed.
        EXPECT_TRUE(checked);
    }
}

TEST_F(LauncherTest, ASecondLauncherLeavesAtOnce)
{
    // Stands for a launcher already running. The lock is held until the end of the test, so the
    // run below cannot get it.
    auto first = Platform::instance().processes().lock(launcher::Launcher::lockName);
    ASSERT_TRUE(first);
    EXPECT_EQ(run(), 0);
    // The factory would have moved the pointer away, so its still being set shows that no window
    // was asked for.
    EXPECT_TRUE(nextWindow) << "no window was made";
    EXPECT_THAT(checkPaths(), IsEmpty());
}

// The downloaded installer may not start while the client runs. The launcher asks again after each
// Retry and gives up on Cancel.
TEST_F(LauncherTest, TheInstallerWaitsForTheClientToClose)
{
    const std::string installer = "#!/bin/sh\n";
    service.server->route("/installer", HttpsTestServer::ok(installer));
    service.server->route("/clientCheck/0007",
        HttpsTestServer::ok(service.server->url("/installer") + "\n" + test::TestUpdateService::sha256(installer)));
    const char* patchText = "Patch cannot be applied while Vantorix is running. Please close Vantorix";

    // Retry twice; then the client has gone.
    processes().answerRunning(2);
    guard.messageBox().scriptRetryCancel({true, true});
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(guard.messageBox().shown().size(), 2u);
    EXPECT_EQ(guard.messageBox().shown()[0].text, patchText);
    EXPECT_EQ(guard.messageBox().shown()[0].caption, "Error patching");
    EXPECT_TRUE(guard.messageBox().shown()[1].retryCancel);
    EXPECT_EQ(processes().runningQueries(), 3);
    ASSERT_EQ(processes().started().size(), 1u);
    EXPECT_EQ(processes().started()[0].program, installerPath);

    // Cancel: nothing starts, nothing stays behind.
    Platform::instance().setProcesses(std::make_unique<HeadlessProcessControl>());
    // Clears away the installer of the first part, so that the emptiness check at the end speaks
    // of the cancelled one.
    std::filesystem::remove_all(temporary.path());
    std::filesystem::create_directories(temporary.path());
    // Now the client stays running however often it is asked for, so only Cancel can end the run.
    processes().setRunning(gameFolder + "Vantorix", true);
    guard.messageBox().clear();
    guard.messageBox().scriptRetryCancel({false});
    prepareWindow();
    // The exit code is 1 here too, although no installer was started.
    EXPECT_EQ(run(std::nullopt), 1);
    EXPECT_EQ(guard.messageBox().shown().size(), 1u);
    EXPECT_THAT(processes().started(), IsEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

// Failed starts are shown in a message box with the system's error number, and the launcher still
// ends with its usual exit code.
TEST_F(LauncherTest, FailedStartsAndAMissingTemporaryFolderAreReported)
{
    using Shown = platform::HeadlessMessageBox::Shown;
    // Returns the boxes shown since the last call and forgets them, so each check sees its own
    // run.
    auto shown = [&] {
        std::vector<std::string> texts;
        for (const Shown& box : guard.messageBox().shown())
            texts.push_back(box.text + " / " + box.caption);
        guard.messageBox().clear();
        return texts;
    };
    service.server->route("/clientCheck/0007", HttpsTestServer::ok("OK"));
    // ENOENT is 2 on Linux, the number in the message; EACCES further down is 13.
    processes().scriptStartResults({ENOENT});
    EXPECT_EQ(run(std::nullopt), 0) << "the launcher still closes";
    EXPECT_THAT(shown(), ElementsAre("CreateProcessFailed 2 / error"));
    // The attempt is recorded although it failed. Without a launch URL the client gets no
    // arguments.
    EXPECT_THAT(processes().started(), ElementsAre(HeadlessProcessControl::Started{gameFolder + "Vantorix", {}, gameFolder}));
    EXPECT_NE(guard.debugOutput().text().find("CreateProcess failed"), std::string::npos);

    const std::string installer = "#!/bin/sh\n";
    service.server->route("/installer", HttpsTestServer::ok(installer));
    service.server->route("/clientCheck/0007",
        HttpsTestServer::ok(service.server->url("/installer") + "\n" + test::TestUpdateService::sha256(installer)));
    processes().scriptStartResults({EACCES});
    prepareWindow();
    EXPECT_EQ(run(), 1);
    EXPECT_THAT(shown(), ElementsAre("CreateProcessFailed 13 / error"));

    // Overrides the fixture's value for the rest of the test with a folder that does not exist, so
    // the download has nowhere to be stored.
    test::ScopedEnv nowhere("TMPDIR", temporary.file("missing"));
    prepareWindow();
    EXPECT_EQ(run(), 1);
    EXPECT_THAT(shown(), ElementsAre("Couldn't create temporary file / Fatal Error Downloading Update"));
    // The status line keeps its last text, because this error is reported by the message box.
    EXPECT_EQ(status, "Downloading update...");
}

// Waits, bounded, for a file a started program writes.
std::string awaitFile(const std::string& path)
{
    // Up to 500 rounds of 20 ms, about 10 seconds. An empty text or one without a final line feed
    // is read again, and after the last round whatever is there is returned.
    for (int i = 0; i < 500; ++i) {
        std::string text = test::fileBytes(path);
        if (!text.empty() && text.back() == '\n')
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return test::fileBytes(path);
}

// Starts real scripts and compares the arguments they wrote down with those the launcher was
// given.
TEST_F(LauncherTest, RealProgramsGetTheirArgumentsWithoutAShell)
{
    // From here on the fixture's processes helper cannot be used, as the control is no longer
    // headless.
    Platform::instance().setProcesses(std::make_unique<platform::PosixProcessControl>());
    // A shell would split this at the blank and the semicolon, remove the quotes and replace
    // $HOME, so an unchanged copy shows that none was involved.
    const std::string odd = "vantorix:host?map=a b;echo 'x' \"$HOME\"";
    service.server->route("/clientCheck/0007", HttpsTestServer::ok("OK"));
    EXPECT_EQ(run(odd), 0);
    // First line the working folder, then the two arguments, the URL still in one piece.
    EXPECT_EQ(awaitFile(records.file("client")), game.path().string() + "\n--url\n" + odd + "\n");

    const std::string installer = "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + records.file("installer") + "'\n";
    service.server->route("/installer", HttpsTestServer::ok(installer));
    service.server->route("/clientCheck/0007",
        HttpsTestServer::ok(service.server->url("/installer") + "\n" + test::TestUpdateService::sha256(installer)));
    prepareWindow();
    EXPECT_EQ(run(odd), 1);
    EXPECT_EQ(awaitFile(records.file("installer")), "/url=" + odd + "\n");
    // Collects the started programs that have ended, without waiting for those still running: the
    // loop stops at 0 for none ended yet and at -1 for none left.
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

} // namespace
