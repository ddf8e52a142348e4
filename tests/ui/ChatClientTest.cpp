#include "NotingChatClient.h"
#include "support/ChatRequests.h"

#include "tessera/ConductorTesting.h"
#include "tessera/XmlRpcParser.h"
#include "ui/ChatDispatcher.h"
#include "world/services/ClientSession.h"
#include "world/services/PlayerNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

using test::DispatcherGuard;
using test::NotingChatClient;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fresh session and player names for a test, put back afterwards.
class SessionGuard {
public:
    SessionGuard() { PlayerNames::instance()->clear(); }
    ~SessionGuard()
    {
        *ClientSession::instance() = ClientSession();
        PlayerNames::instance()->clear();
    }
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;
    ClientSession& session = *ClientSession::instance();
};

TEST(ChatClientMembersTest, MemberListsJoinsAndLeavesBecomeSystemLines)
{
    SessionGuard guard;
    guard.session.playerId = 500;
    guard.session.username = "Ann";
    PlayerNames::instance()->setName(4, "Al Prime", 6);
    NotingChatClient client;

    // Names by ascending id, not by arrival; names unknown so far become known, others stay.
    client.setMembers({{5, "bob"}, {4, "al"}, {3, "cy"}, {500, "ann-in-room"}});
    EXPECT_THAT(client.heard, ElementsAre("system in chat: cy, al, bob, ann-in-room", "changed"));
    EXPECT_EQ(PlayerNames::instance()->getName(5), "bob");
    EXPECT_EQ(PlayerNames::instance()->getName(4), "Al Prime");
    EXPECT_EQ(PlayerNames::instance()->find(4)->rank, 6);
    EXPECT_EQ(PlayerNames::instance()->getName(500), "ann-in-room");

    // The logged-in player is named as the session names her, in the room or not.
    std::string name;
    ASSERT_TRUE(client.findMemberName(500, name));
    EXPECT_EQ(name, "Ann");
    client.members.erase(500);
    ASSERT_TRUE(client.findMemberName(500, name));
    EXPECT_EQ(name, "Ann");
    EXPECT_FALSE(client.findMemberName(9, name));

    client.heard.clear();
    client.onMemberJoined(7, "dee");
    client.onMemberJoined(7, "dee2");
    client.onMemberJoined(500, "ann-again");
    client.onMemberLeft(500);
    client.onMemberLeft(9);
    client.onMemberLeft(7);
    EXPECT_THAT(client.heard, ElementsAre("system dee joined", "changed", "system dee2 joined", "changed",
                                  "system ann-again joined", "changed", "system Ann left", "changed", "changed",
                                  "system dee2 left", "changed"));

    // The lowest id of an exact name wins.
    client.onMemberJoined(2, "bob");
    int id = 0;
    ASSERT_TRUE(client.findMemberId("bob", id));
    EXPECT_EQ(id, 2);
    EXPECT_FALSE(client.findMemberId("Bob", id));

    client.heard.clear();
    client.setMembers({});
    EXPECT_THAT(client.heard, ElementsAre("system in chat: ", "changed"));
    EXPECT_THAT(client.members, IsEmpty());
}

// A chat view of room 12 whose lines go through the dispatcher's conductor to the loopback test
// game server, which answers every call.
class ChatClientRunCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::SharedClock::install();
        TestGameServerOptions options;
        options.credential = &test::ServerCertificates::shared().server;
        server = std::make_unique<test::TestGameServer>(std::move(options));
        conductor = std::make_shared<SocketConductor>(
            "localhost", server->port(), TlsSettings{test::ServerCertificates::shared().caFile});
        PushDropSink::install(conductor);
        dispatcher = std::make_unique<DispatcherGuard>(std::make_shared<ChatDispatcher>(conductor));
        ASSERT_TRUE(conductor->connect(false));
        ASSERT_TRUE(test::pumpUntil(*conductor, [&] { return conductor->state == TesseraConductor::stateConnected; }));
        client.setRoomId(12);
        client.members = {{3, "bob"}, {4, "al"}, {5, "bob"}};
    }
    void TearDown() override
    {
        conductor->close();
        server->stop();
    }

    // Waits until the server has read `count` requests, then gives what each one sent.
    std::vector<std::string> sent(size_t count)
    {
        EXPECT_TRUE(test::pumpUntil(*conductor, [&] { return server->requestCount() >= count; }));
        std::vector<std::string> out;
        for (const test::GameRequest& request : server->requests())
            out.push_back(test::sentChat(request));
        return out;
    }

    using TestGameServerOptions = test::TestGameServer::Options;
    test::PlatformGuard guard;
    SessionGuard session;
    std::unique_ptr<test::TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;
    std::unique_ptr<DispatcherGuard> dispatcher;
    NotingChatClient client;
};

TEST_F(ChatClientRunCommandTest, LinesAreSentToTheRoomAsTheirCommandsSay)
{
    // What is shown: answers to invalid lines, unknown names and "/who"; never a sent line.
    const std::vector<std::pair<std::string, bool>> lines = {
        {"/", false}, {"/ x", false}, {"/Team x", false}, {"/tell", false},
        {"/tell carl hi", false}, {"/t carl", false},
        {"/tell bob  hi there  ", false}, {"/t bob", false},
        {"plain in team mode", true}, {"plain", false}, {"", false}, {"", true},
        {"/team", false}, {"/all   ", false}, {"/team  go left", false}, {"/who extra", true},
        {"/all   x", true},
    };
    for (const auto& [line, teamMode] : lines)
        client.runCommand(line, teamMode);

    EXPECT_THAT(client.heard, ElementsAre("system invalid command", "system invalid command", "system invalid command",
                                  "system invalid command", "system user carl not in chat",
                                  "system user carl not in chat", "system in chat: bob, al, bob"));
    EXPECT_THAT(sent(5), ElementsAre("room 12 player 3 [hi there  ]", "room 12 team 0 [plain in team mode]",
                             "room 12 all 0 [plain]", "room 12 team 0 [go left]", "room 12 all 0 [x]"));
    EXPECT_EQ(server->malformed(), 0);
}

TEST_F(ChatClientRunCommandTest, WithoutAConnectionNothingIsSentThenOrOnTheNextConnection)
{
    // A line sent while disconnected is not kept for the next connection, whose login may be
    // another player's.
    conductor->close();
    client.runCommand("/t al later", false);
    ASSERT_TRUE(conductor->connect(false));
    for (int i = 0; i < 20; ++i)
        conductor->update(false);
    EXPECT_EQ(server->requestCount(), 0u);

    // Without a dispatcher, or with one that has no connection, nothing is sent and nothing breaks.
    dispatcher.reset();
    client.runCommand("nobody hears", false);
    DispatcherGuard unconnected;
    client.runCommand("nobody hears", false);
    for (int i = 0; i < 20; ++i)
        conductor->update(false);
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_THAT(client.heard, IsEmpty());
    const std::string traced = guard.debugOutput().text();
    EXPECT_NE(traced.find("chat not sent: no chat dispatcher"), std::string::npos) << traced;
    EXPECT_NE(traced.find("chat call not sent: no connection"), std::string::npos) << traced;
}

} // namespace
} // namespace vx
