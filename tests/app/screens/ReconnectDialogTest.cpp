// The reconnect dialog in the client on the screen bench: the loopback server stopped after the
// login, the connection manager's dialog, the renewed login, the refusal and the way out.
#include "app/screens/ReconnectDialog.h"
#include "support/ScreenBench.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

class ReconnectDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.acceptLogin = [this] { return acceptLogins.load(); };
        options.greeting = [this](int) { return stallHandshakes ? TestGameServer::Greeting::StallHandshake
                                                                : TestGameServer::Greeting::Speak; };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }

    // Stops the server and steps frames until the client has put up the dialog.
    std::shared_ptr<ReconnectDialog> loseConnection()
    {
        bench.stopServer();
        EXPECT_TRUE(bench.stepUntil([&] { return !bench.shown<ReconnectDialog>().empty(); })) << bench.trace();
        const auto dialogs = bench.shown<ReconnectDialog>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }

    std::atomic<bool> acceptLogins{true};
    std::atomic<bool> stallHandshakes{false};
    ScreenBench bench;
};

TEST_F(ReconnectDialogTest, ALostConnectionShowsTheDialogOnceAndTheRenewedLoginClosesIt)
{
    const auto dialog = loseConnection();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(bench.text("reconnectDlg/status"), "reconnecting...");
    EXPECT_EQ(dialog->layer, WindowLayer::dialog);

    // Attempts against a server that is gone: still the one dialog.
    ASSERT_TRUE(bench.stepUntil([&] { return bench.connection().attempts >= 2; }, 2000, 0.25f));
    EXPECT_EQ(bench.shown<ReconnectDialog>().size(), 1u);

    ASSERT_TRUE(bench.startServer());
    // The waits between attempts run on the game's clock: moved on until an attempt has connected
    // and sent its login...
    ASSERT_TRUE(bench.stepUntil([&] {
        const ConnectionState state = bench.connection().state;
        return state == ConnectionState::loggingIn || state == ConnectionState::connected;
    }, 2000, 0.25f)) << bench.trace();
    // ...then held, as a slow machine's login reply must not outlast the call's timeout (a
    // timed-out login is tried again and would reach the server twice).
    ASSERT_TRUE(bench.stepUntil([&] { return bench.connection().state == ConnectionState::connected; }, 100000, 0.0f))
        << bench.trace();
    bench.step(3);
    EXPECT_TRUE(bench.shown<ReconnectDialog>().empty()) << "closed after the renewed login";
    EXPECT_EQ(bench.server()->requestsOf("Login").size(), 1u);
    // With the name the first login's reply gave and the stored password.
    EXPECT_EQ(bench.server()->requestsOf("Login").at(0).stringParam(0), "Ann");
    EXPECT_EQ(bench.server()->requestsOf("Login").at(0).stringParam(1), ScreenBench::session().password);
}

// A renewed login the server refuses loses the session for good: the session ends with its
// windows, the reconnect dialog among them, no attempt follows, and the player is told the server's
// reason.
TEST_F(ReconnectDialogTest, ARefusedLoginEndsTheSessionAndSaysWhy)
{
    acceptLogins = false;
    ASSERT_NE(loseConnection(), nullptr);
    ASSERT_TRUE(bench.startServer());
    ASSERT_TRUE(bench.stepUntil([&] { return bench.traced("login failed.. giving up"); }, 2000, 0.25f))
        << bench.trace();
    bench.step(30, 0.5f);
    EXPECT_TRUE(bench.shown<ReconnectDialog>().empty()) << "left up";
    EXPECT_EQ(bench.connection().state, ConnectionState::idle);
    EXPECT_EQ(bench.server()->requestsOf("Login").size(), 1u) << "an attempt followed";
    EXPECT_EQ(bench.text("okMessageDialog/text"), ConnectionManager::gaveUpWith("bad password"));
}

TEST_F(ReconnectDialogTest, QuitEndsTheProgramAfterTheFrameEvenInTheMiddleOfAnAttempt)
{
    ASSERT_NE(loseConnection(), nullptr);
    // A server that takes the connection but never finishes the handshake: the attempt hangs.
    stallHandshakes = true;
    ASSERT_TRUE(bench.startServer());
    ASSERT_TRUE(bench.stepUntil([&] { return bench.connection().state == ConnectionState::connecting; }, 2000, 0.25f));
    EXPECT_FALSE(bench.quitRequested());
    ASSERT_TRUE(bench.click("reconnectDlg/quit")) << bench.trace();
    EXPECT_TRUE(bench.quitRequested()) << "the frame after the click answers false";
    EXPECT_EQ(bench.connection().state, ConnectionState::connecting) << "still in the middle of the attempt";
    EXPECT_FALSE(bench.app().update(0.0f));
}

TEST_F(ReconnectDialogTest, OnlyAClickOnQuitQuitsAndMissingChildrenAreTraced)
{
    const auto dialog = loseConnection();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->status);
    dialog->onCommand(0, "title");
    dialog->onCommand(10, "quit");
    EXPECT_FALSE(bench.app().quitRequested) << "only a click on quit quits";

    // A definition without its two children.
    const auto bare = std::make_shared<ReconnectDialog>();
    bare->name = "bare";
    bare->onRestored();
    EXPECT_TRUE(bench.traced("reconnect dialog bare has no \"status\" text"));
    EXPECT_TRUE(bench.traced("reconnect dialog bare has no \"quit\" button"));
    bare->setStatusText("reconnecting...");
    EXPECT_EQ(bare->statusText(), "");
}

} // namespace
