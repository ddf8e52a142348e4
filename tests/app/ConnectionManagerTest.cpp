#include "app/ConnectionManager.h"

#include "AppWindowsTest.h"
#include "app/MyGamesAndTournaments.h"
#include "app/screens/ReconnectDialog.h"
#include "support/TraceLines.h"
#include "tessera/ConductorTesting.h"
#include "tessera/PushDropSink.h"
#include "tessera/FaultResponse.h"
#include "tessera/rpcs/EnterTournamentRpc.h"
#include "tessera/rpcs/ReplyDocuments.h"
#include "ui/ChatDispatcher.h"
#include "ui/NotingChatClient.h"
#include "world/services/ClientSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using namespace vx::test::wire;
using testing::ElementsAre;
using testing::IsEmpty;
using vx::test::NotingChatClient;

namespace {

const std::string password = "pw-Secret-7";

// How the test server answers a login.
enum class LoginAnswer { Accept, Refuse, Drop, Silent };

std::string loginReply()
{
    return response(st({{"playerId", i(500)}, {"superUser", b(false)}, {"rank", i(4)}, {"username", s("Ann")},
        {"globalChatRoomId", i(9)}, {"myTournaments", arr({})}, {"myGames", arr({st({{"gameId", i(31)}})})},
        {"webSessionKey", s("wk")}, {"bootCampMapId", i(2)}}));
}

// The connection manager between a real conductor and the loopback test game server, which the
// test stops and starts again on the same port. Time passes only through the frames' ticks (and
// the manual clock where a call must time out); every loop is bounded.
class ConnectionManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        session.username = "ann";
        session.password = password;
        session.appearOffline = true;
        startServer();
        conductor = std::make_shared<SocketConductor>("localhost", port, TlsSettings{ServerCertificates::shared().caFile});
        PushDropSink::install(conductor);
        manager = std::make_shared<ConnectionManager>(conductor, myGames);
        manager->connectSignals();
        manager->connectionLost.connect([this] { ++lost; });
        manager->reconnected.connect([this] { ++reconnected; });
        manager->loginFailed.connect([this](const std::string& text) { failures.push_back(text); });
        manager->statusText.connect([this](const std::string& text) { status = text; });

        // The start-up's first connection and login: the manager starts watching.
        ASSERT_TRUE(conductor->connect(false));
        ASSERT_TRUE(pump([&] { return conductor->state == TesseraConductor::stateConnected; })) << trace();
        EXPECT_EQ(manager->state, ConnectionState::idle);
        manager->onSessionStarted();
        EXPECT_EQ(manager->state, ConnectionState::connected);
    }
    void TearDown() override
    {
        manager->disconnectAll();
        session = ClientSession();
    }

    void startServer()
    {
        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        options.port = port;
        options.onRequest = [this](GameSession& s, const GameRequest& request) {
            if (request.method != "Login") {
                s.respondValue(request.reqid, request.value);
                return;
            }
            const LoginAnswer answer = logins.empty() ? LoginAnswer::Accept : logins.front();
            if (!logins.empty())
                logins.erase(logins.begin());
            if (answer == LoginAnswer::Accept)
                s.respondBody(request.reqid, loginReply());
            else if (answer == LoginAnswer::Refuse)
                s.fault(request.reqid, 7, "bad password");
            else if (answer == LoginAnswer::Drop)
                s.drop();
        };
        server = std::make_unique<TestGameServer>(std::move(options));
        port = server->port();
    }
    void stopServer()
    {
        if (server)
            requests = server->requests();
        server.reset();
    }
    std::vector<GameRequest> allRequests() const
    {
        std::vector<GameRequest> out = requests;
        if (server)
            for (const GameRequest& r : server->requests())
                out.push_back(r);
        return out;
    }

    // One frame: the countdown while waiting to retry, then the conductor's update.
    void frame(float seconds)
    {
        if (manager->state == ConnectionState::waitingToRetry)
            manager->tick(seconds);
        conductor->update(false);
    }
    // Updates the conductor, without time passing, until the condition holds.
    template <class Condition>
    bool pump(Condition condition)
    {
        return pumpUntil(*conductor, condition);
    }
    // Frames of a quarter second until the attempt with this number starts: the seconds waited,
    // or -1 when it did not come within a minute.
    float secondsUntilAttempt(int attempt)
    {
        for (int i = 1; i <= 240; ++i) {
            frame(0.25f);
            if (manager->attempts >= attempt || manager->state == ConnectionState::loggingIn)
                return 0.25f * static_cast<float>(i);
        }
        return -1.0f;
    }
    // Stops the server and waits for the manager to notice.
    void loseConnection()
    {
        stopServer();
        ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::waitingToRetry; })) << trace();
    }
    std::vector<std::shared_ptr<ReconnectDialog>> dialogs() { return windows.shown<ReconnectDialog>(); }
    std::string trace() { return windows.trace(); }
    // Every line of the trace that is one of the manager's own.
    std::vector<std::string> managerLines()
    {
        return linesStartingWith(trace(), {"connection attempt", "error initiating connect", "reconnect failed..",
            "connection from idle", "logged in, monitor", "connect from connecting", "manual disconnect", "disconnect on idle", "lost connection",
            "disconnect while logging in", "reconnected... and logged in", "login failed.."});
    }

    AppWindows windows;
    ClientSession& session = *ClientSession::instance();
    uint16_t port = 0;
    std::unique_ptr<TestGameServer> server;
    std::vector<GameRequest> requests;
    std::vector<LoginAnswer> logins; // read on the server thread only while the test waits
    std::shared_ptr<SocketConductor> conductor;
    std::shared_ptr<MyGamesAndTournaments> myGames = std::make_shared<MyGamesAndTournaments>();
    std::shared_ptr<ConnectionManager> manager;
    int lost = 0;
    int reconnected = 0;
    std::vector<std::string> failures;
    std::string status;
};

TEST(ConnectionManagerRetryDelay, GrowsToTenSecondsAndCountsDownInWholeSeconds)
{
    std::vector<float> delays;
    for (int n = 0; n < 7; ++n)
        delays.push_back(ConnectionManager::retryDelay(n));
    EXPECT_THAT(delays, ElementsAre(2.0f, 4.0f, 8.0f, 10.0f, 10.0f, 10.0f, 10.0f));
    EXPECT_EQ(ConnectionManager::retryDelay(-1), 10.0f);

    ConnectionManager manager(nullptr, nullptr);
    manager.state = ConnectionState::waitingToRetry;
    std::vector<std::string> texts;
    manager.statusText.connect([&](const std::string& text) { texts.push_back(text); });
    for (float dt : {0.1f, 0.9f, 0.5f, 0.4f})
        manager.tick(dt);
    EXPECT_THAT(texts, ElementsAre("retry in 1", "retry in 1", "retry in 0", "retry in 0"));
    EXPECT_EQ(manager.attempts, 0);
}

TEST_F(ConnectionManagerTest, ALostConnectionIsRetriedWithGrowingWaitsAndLoggedInAgain)
{
    loseConnection();
    EXPECT_EQ(lost, 1);
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u) << trace();
    EXPECT_EQ(shown[0]->statusText(), "reconnecting...");
    EXPECT_EQ(shown[0]->layer, WindowLayer::dialog);
    EXPECT_EQ(manager->reconnectDialog, shown[0]);

    // The first attempt after 2 s; each refused attempt makes the next wait longer: 4, 8, 10 s.
    std::vector<float> waits;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        waits.push_back(secondsUntilAttempt(attempt));
        ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::waitingToRetry; })) << trace();
    }
    EXPECT_EQ(status, "retry in 0");
    startServer();
    waits.push_back(secondsUntilAttempt(4));
    EXPECT_THAT(waits, ElementsAre(2.0f, 4.0f, 8.0f, 10.0f));

    ASSERT_TRUE(pump([&] { return manager->state != ConnectionState::connecting; })) << trace();
    EXPECT_EQ(manager->state, ConnectionState::loggingIn);
    EXPECT_EQ(manager->attempts, 0);
    EXPECT_EQ(dialogs().at(0)->statusText(), "connected... logging in");
    ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::connected; })) << trace();
    windows.settle();
    EXPECT_THAT(dialogs(), IsEmpty());
    EXPECT_EQ(manager->reconnectDialog, nullptr);
    EXPECT_EQ(reconnected, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_THAT(failures, IsEmpty());
    EXPECT_EQ(session.playerId, 500u);
    ASSERT_EQ(myGames->games.size(), 1u);
    EXPECT_EQ(myGames->games[0].gameId, 31);

    // The renewed login carries the stored name and password, the build number and the flag.
    const std::vector<GameRequest> all = allRequests();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].method, "Login");
    const std::vector<std::string> parts = {
        "<string>ann</string>", "<string>" + password + "</string>", "<int>388</int>", "<boolean>1</boolean>"};
    for (const std::string& part : parts)
        EXPECT_NE(all[0].body.find(part), std::string::npos) << part << "\n" << all[0].body;

    EXPECT_THAT(managerLines(),
        ElementsAre("connection from idle, waiting for the login", "logged in, monitor connection", "lost connection", "connection attempt 1",
            "reconnect failed.. retry in 4 seconds", "connection attempt 2", "reconnect failed.. retry in 8 seconds",
            "connection attempt 3", "reconnect failed.. retry in 10 seconds", "connection attempt 4",
            "connect from connecting state... attempt login", "reconnected... and logged in"));
    EXPECT_EQ(trace().find(password), std::string::npos);
}

TEST_F(ConnectionManagerTest, ARefusedLoginGivesUpWithTheDialogOpen)
{
    logins = {LoginAnswer::Refuse};
    loseConnection();
    startServer();
    EXPECT_EQ(secondsUntilAttempt(1), 2.0f);
    ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::gaveUp; })) << trace();
    EXPECT_THAT(failures, ElementsAre("login failed... unable to reconnect: bad password"));
    EXPECT_EQ(reconnected, 0);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0]->statusText(), "login failed... unable to reconnect: bad password");

    // No attempt of its own follows, however long the frames go on.
    const int accepted = server->accepted();
    for (int i = 0; i < 200; ++i)
        frame(0.25f);
    EXPECT_EQ(manager->state, ConnectionState::gaveUp);
    EXPECT_EQ(server->accepted(), accepted);
    EXPECT_EQ(manager->attempts, 0);
    EXPECT_NE(trace().find("login failed.. giving up"), std::string::npos);
    EXPECT_EQ(trace().find(password), std::string::npos);
}

// The calls made while the connection is renewed: what each page heard of them.
class RenewalCalls : public TesseraReceiver {
public:
    void onPing(int /*value*/) override { said.push_back("answered"); }
    void onPingError(int /*code*/, const std::string& text) override { said.push_back(text); }
    void onEnterTournament() override { said.push_back("entered"); }
    void onEnterTournamentError(int /*code*/, const std::string& text) override { said.push_back(text); }
    std::vector<std::string> said;
};

// A free call made while the connection is being made again, the same call asked again and a paid
// one made while its login is out, wait for the renewed login: nothing is written before its
// answer. Taken, the server sees the login, then each call once in the order it was first made, and
// a call made afterwards goes as usual. Refused or not answered in time, nothing more is written on
// that connection: the calls waiting, and one made afterwards, fail with the words of a call that
// never left, and the dialog says what happened.
TEST_F(ConnectionManagerTest, TheCallsMadeDuringARenewalGoOnceAfterItsLogin)
{
    const std::string never = LocalFault::notConnectedText;
    struct Case {
        const char* what;
        LoginAnswer answer;
        std::vector<std::string> seen;
        std::vector<std::string> said;
        std::string status;
    };
    const Case cases[] = {
        {"the login accepted", LoginAnswer::Accept, {"Login", "GetPlayerStats", "EnterTournament", "GetPlayerStats"},
            {"answered", "entered", "answered"}, ""},
        {"the login not answered in time", LoginAnswer::Silent, {"Login"}, {never, never, never},
            ConnectionManager::loginUnansweredText},
        {"the login refused", LoginAnswer::Refuse, {"Login"}, {never, never, never},
            ConnectionManager::gaveUpWith("bad password")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A renewal given up on for want of an answer is under way still: its server comes back.
        if (manager->state == ConnectionState::connected)
            loseConnection();
        else
            stopServer();
        logins = {c.answer};
        startServer();
        const int connection = server->accepted();
        ASSERT_GT(secondsUntilAttempt(manager->attempts + 1), 0.0f) << trace();
        ASSERT_EQ(manager->state, ConnectionState::connecting) << trace();
        const auto calls = std::make_shared<RenewalCalls>();
        ASSERT_TRUE(conductor->send(std::make_shared<EchoCall>(calls, "GetPlayerStats", 3), false));
        ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::loggingIn; })) << trace();
        ASSERT_TRUE(conductor->send(std::make_shared<EnterTournamentRpc>(calls, 42), false));
        ASSERT_TRUE(conductor->send(std::make_shared<EchoCall>(calls, "GetPlayerStats", 3), false));
        ASSERT_TRUE(pump([&] { return server->requestCount() >= 1; })) << trace();
        pumpUntil(*conductor, [] { return false; }, 20);
        EXPECT_EQ(server->requestCount(), 1u) << "written before the login's answer";
        if (c.answer == LoginAnswer::Silent)
            windows.graphics.guard.clock().advanceMs(11000);
        ASSERT_TRUE(pump([&] { return calls->said.size() == c.said.size() - 1; })) << trace();
        // A call made once the login's answer is known.
        ASSERT_TRUE(conductor->send(std::make_shared<EchoCall>(calls, "GetPlayerStats", 4), false));
        ASSERT_TRUE(pump([&] { return calls->said.size() == c.said.size(); })) << trace();
        pumpUntil(*conductor, [] { return false; }, 40);

        std::vector<std::string> seen;
        for (const GameRequest& request : server->requests())
            if (request.connection == connection)
                seen.push_back(request.method);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(calls->said, c.said);
        EXPECT_TRUE(conductor->callsInFlight.empty());
        if (!c.status.empty()) {
            ASSERT_EQ(dialogs().size(), 1u);
            EXPECT_EQ(dialogs()[0]->statusText(), c.status);
        }
    }
    EXPECT_THAT(failures, ElementsAre(ConnectionManager::gaveUpWith("bad password")));
}

TEST_F(ConnectionManagerTest, AManualDisconnectGoesBackToIdleWithoutADialog)
{
    conductor->close();
    EXPECT_EQ(manager->state, ConnectionState::idle);
    stopServer();
    for (int i = 0; i < 20; ++i)
        frame(0.25f);
    EXPECT_EQ(manager->state, ConnectionState::idle);
    EXPECT_THAT(dialogs(), IsEmpty());
    EXPECT_EQ(lost, 0);
    EXPECT_THAT(managerLines(), ElementsAre("connection from idle, waiting for the login", "logged in, monitor connection",
        "manual disconnect - go to idle"));
}

// Before a login has succeeded there is no session to bring back: a connection lost then (the
// login page's login dropped before its reply) brings no dialog and no login of the manager's own,
// however long the frames go on. A later login of the player's own starts the watch, and closes a
// reconnect dialog that an earlier session left open.
TEST_F(ConnectionManagerTest, NoRenewedLoginBeforeALoginHasSucceeded)
{
    conductor->close();
    ASSERT_EQ(manager->state, ConnectionState::idle);
    ASSERT_TRUE(conductor->connect(false));
    ASSERT_TRUE(pump([&] { return conductor->state == TesseraConductor::stateConnected; })) << trace();
    EXPECT_EQ(manager->state, ConnectionState::idle);
    server->post([](GameSession& s) { s.drop(); });
    ASSERT_TRUE(pump([&] { return conductor->state == TesseraConductor::stateDisconnected; })) << trace();
    for (int i = 0; i < 160; ++i)
        frame(0.25f);
    EXPECT_EQ(manager->state, ConnectionState::idle);
    EXPECT_EQ(manager->attempts, 0);
    EXPECT_THAT(allRequests(), IsEmpty());
    EXPECT_THAT(dialogs(), IsEmpty());
    EXPECT_EQ(lost, 0);

    // A session lost and given up on leaves its dialog; the player's own login closes it.
    manager->onSessionStarted();
    logins = {LoginAnswer::Refuse};
    ASSERT_TRUE(conductor->connect(false));
    ASSERT_TRUE(pump([&] { return conductor->state == TesseraConductor::stateConnected; })) << trace();
    server->post([](GameSession& s) { s.drop(); });
    ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::waitingToRetry; })) << trace();
    EXPECT_EQ(secondsUntilAttempt(1), 2.0f);
    ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::gaveUp; })) << trace();
    ASSERT_EQ(dialogs().size(), 1u);
    manager->onSessionStarted();
    windows.settle();
    EXPECT_THAT(dialogs(), IsEmpty());
    EXPECT_EQ(manager->reconnectDialog, nullptr);
    EXPECT_EQ(manager->state, ConnectionState::connected);
}

// A renewed login that fails on the client's side (the connection drops under it, or the server
// answers too late) is no refusal: the manager waits 2 s again and tries once more, with the one
// dialog still open, saying which.
TEST_F(ConnectionManagerTest, ALoginLostOnTheWayIsTriedAgain)
{
    for (const LoginAnswer answer : {LoginAnswer::Drop, LoginAnswer::Silent}) {
        SCOPED_TRACE(answer == LoginAnswer::Drop ? "dropped" : "timed out");
        logins = {answer};
        reconnected = 0;
        if (manager->state == ConnectionState::connected)
            loseConnection();
        startServer();
        EXPECT_EQ(secondsUntilAttempt(1), 2.0f);
        ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::loggingIn; })) << trace();
        if (answer == LoginAnswer::Silent) {
            ASSERT_TRUE(pump([&] { return server->requestCount() == 1; }));
            windows.graphics.guard.clock().advanceMs(11000);
        }
        // The failed login's fault arrives too; neither it nor the loss ends the reconnection.
        ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::waitingToRetry; })) << trace();
        for (int i = 0; i < 20; ++i)
            conductor->update(false);
        EXPECT_EQ(manager->state, ConnectionState::waitingToRetry);
        EXPECT_THAT(failures, IsEmpty());
        ASSERT_EQ(dialogs().size(), 1u);
        EXPECT_EQ(dialogs()[0]->statusText(),
            answer == LoginAnswer::Drop ? "reconnecting..." : ConnectionManager::loginUnansweredText);

        EXPECT_EQ(secondsUntilAttempt(1), 2.0f);
        ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::connected; })) << trace();
        EXPECT_EQ(reconnected, 1);
        windows.settle();
        EXPECT_THAT(dialogs(), IsEmpty());
        stopServer();
        ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::waitingToRetry; })) << trace();
        EXPECT_EQ(lost, answer == LoginAnswer::Drop ? 2 : 3);
    }
    EXPECT_NE(trace().find("disconnect while logging in.. retry connection"), std::string::npos);
    EXPECT_EQ(trace().find("giving up"), std::string::npos);
    EXPECT_EQ(trace().find(password), std::string::npos);
}

// The start-up connects the chat dispatcher to reconnected: when the server drops the connection
// and the manager has logged in again, every chat room is joined again, in ascending id.
TEST_F(ConnectionManagerTest, ChatRoomsAreJoinedAgainAfterTheRenewedLogin)
{
    auto dispatcher = std::make_shared<ChatDispatcher>(conductor);
    ChatDispatcher::connectRejoinRooms(*dispatcher, manager->reconnected);
    NotingChatClient lobby;
    NotingChatClient game;
    dispatcher->addClient(40, &game);
    dispatcher->addClient(3, &lobby);

    server->post([](GameSession& s) { s.drop(); });
    ASSERT_TRUE(pump([&] { return manager->state == ConnectionState::waitingToRetry; })) << trace();
    // The JoinChat replies are echoed to the trace, none to standard output.
    testing::internal::CaptureStdout();
    const float waited = secondsUntilAttempt(1);
    const bool joined = pump([&] { return server->requestCount() >= 3; });
    // Both replies, so that no echo is left to a later test.
    pump([&] { return conductor->pending.empty(); });
    const std::string echoed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(waited, 2.0f);
    ASSERT_TRUE(joined) << trace();
    EXPECT_EQ(echoed, "");
    EXPECT_NE(trace().find("<int>40</int>"), std::string::npos) << trace();
    EXPECT_EQ(manager->state, ConnectionState::connected);
    EXPECT_EQ(reconnected, 1);

    std::vector<std::string> calls;
    for (const GameRequest& request : server->requests())
        calls.push_back(request.method == "JoinChat" ? "JoinChat " + std::to_string(request.value) : request.method);
    EXPECT_THAT(calls, ElementsAre("Login", "JoinChat 3", "JoinChat 40"));
    EXPECT_EQ(server->requests().at(1).connection, server->requests().at(0).connection);
    const std::string traced = trace();
    EXPECT_LT(traced.find("reconnected... and logged in"), traced.find("re-entering chat room 3 on reconnect"));
    EXPECT_LT(traced.find("re-entering chat room 3 on reconnect"), traced.find("re-entering chat room 40 on reconnect"));
}

} // namespace
