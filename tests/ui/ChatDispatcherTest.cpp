/*
 * Checks how ChatDispatcher links chat rooms to their views: pushes go in by room id and come out
 * as lines heard by that room's client. A room has one client and a client one room, and
 * reconnecting joins the registered rooms again. A conductor that records calls instead of sending
 * them shows what would go out. The last test sends pushes through the conductor's own
 * registrations, so parsing and delivery by name are covered too.
 */
#include "NotingChatClient.h"

#include "ui/ChatDispatcher.h"
#include "brask/Signal.h"
#include "support/PlatformGuard.h"
#include "support/TraceLines.h"
#include "tessera/TesseraConductor.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/rpcs/ReplyDocuments.h"
#include "tessera/rpcs/JoinChatRpc.h"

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

// A conductor that only notes the calls handed to it: "JoinChat <room id>" or "other", and
// whether the call has a listener.
class NotingConductor : public TesseraConductor {
public:
    // Reports success for each call, so the dispatcher acts as if connected. A listener would add
    // a suffix to the noted text; comparing with plain "JoinChat 7" therefore also checks that the
    // call carries none.
    bool transmit(std::shared_ptr<Rpc> call, bool) override
    {
        auto join = std::dynamic_pointer_cast<JoinChatRpc>(call);
        sent.push_back((join ? "JoinChat " + std::to_string(join->roomId) : "other") +
            (call->listener ? " with a listener" : ""));
        return true;
    }
    bool connect(bool) override { return true; }
    bool pollConnect(bool&) override { return true; }
    void close() override {}
    std::vector<std::string> sent;
};

// The lines of the test's trace that start with one of the prefixes.
std::vector<std::string> tracedLines(test::PlatformGuard& guard, const std::vector<std::string>& prefixes)
{
    return test::linesStartingWith(guard.debugOutput().text(), prefixes);
}

TEST(ChatDispatcherTest, PushesReachTheRoomsClientWithTheirTraces)
{
    test::PlatformGuard guard;
    ChatDispatcher d;
    NotingChatClient client;
    d.addClient(3, &client);
    // Given out of order on purpose: the names are heard by ascending id, al before bo.
    d.onChatDelta(3, ChatDeltaKind::State, {{2, "bo"}, {1, "al"}});
    // A join or leave delta uses its first entry only, so "ignored" is not heard, and the removal
    // below takes out bo but not al.
    d.onChatDelta(3, ChatDeltaKind::AddPlayer, {{5, "cy"}, {6, "ignored"}});
    d.onChatDelta(3, ChatDeltaKind::RemovePlayer, {{2, "bo"}, {1, "al"}});
    // Without entries, a join or leave does nothing and leaves no trace, while an empty state is a
    // real one: it empties the list, is announced and is traced with count 0.
    d.onChatDelta(3, ChatDeltaKind::AddPlayer, {});
    d.onChatDelta(3, ChatDeltaKind::RemovePlayer, {});
    d.onChatDelta(3, ChatDeltaKind::State, {});
    d.onReceiveChat(3, 5, ChatTarget::Team, "hey");
    // Another room's traffic is dropped without a trace.
    d.onChatDelta(4, ChatDeltaKind::AddPlayer, {{9, "elsewhere"}});
    d.onChatDelta(4, ChatDeltaKind::State, {{9, "elsewhere"}});
    d.onReceiveChat(4, 9, ChatTarget::All, "lost");

    EXPECT_THAT(client.heard, ElementsAre("system in chat: al, bo", "changed", "system cy joined", "changed",
                                  "system bo left", "changed", "system in chat: ", "changed", "message 5 1 hey"));
    EXPECT_THAT(tracedLines(guard, {"setting chat state", "adding player", "removing player"}),
        ElementsAre("setting chat state player count: 2", "adding player cy to chat", "removing player bo from chat",
            "setting chat state player count: 0"));
    // Searches the whole trace, not just the known prefixes, so a line of any wording about the
    // other room would fail.
    EXPECT_EQ(guard.debugOutput().text().find("elsewhere"), std::string::npos);
}

TEST(ChatDispatcherTest, AViewHasOneRoomARoomOneViewAndAViewThatGoesLeavesThemAll)
{
    DispatcherGuard installed;
    ChatDispatcher& d = *installed.dispatcher;
    NotingChatClient first;
    NotingChatClient second;
    d.addClient(3, &first);
    // Moving the view to room 4 drops its entry for room 3.
    d.addClient(4, &first);
    EXPECT_THAT(d.rooms(), ElementsAre(std::pair<const int, ChatClient*>{4, &first}));
    // The newcomer takes over room 4, which leaves the first view without a room until it is added
    // to room 2.
    d.addClient(4, &second);
    EXPECT_THAT(d.rooms(), ElementsAre(std::pair<const int, ChatClient*>{4, &second}));
    d.addClient(2, &first);
    {
        NotingChatClient passing;
        d.addClient(7, &passing);
        // Rooms 2, 4 and 7. The last goes when the block ends and its view is destroyed, with no
        // removeClient call.
        EXPECT_EQ(d.rooms().size(), 3u);
    }
    EXPECT_THAT(d.rooms(), ElementsAre(std::pair<const int, ChatClient*>{2, &first},
                               std::pair<const int, ChatClient*>{4, &second}));
    d.removeClient(&first);
    EXPECT_THAT(d.rooms(), ElementsAre(std::pair<const int, ChatClient*>{4, &second}));
}

TEST(ChatDispatcherTest, RejoinRoomsJoinsEveryRoomInAscendingIdOnEveryReconnection)
{
    test::PlatformGuard guard;
    auto conductor = std::make_shared<NotingConductor>();
    auto d = std::make_shared<ChatDispatcher>(conductor);
    NotingChatClient a;
    NotingChatClient b;
    NotingChatClient c;
    // Added as 40, 7, 12, so the ascending order expected below cannot come from the order of
    // adding.
    d->addClient(40, &a);
    d->addClient(7, &b);
    d->addClient(12, &c);

    signal0 reconnected;
    ChatDispatcher::connectRejoinRooms(*d, reconnected);
    reconnected();
    EXPECT_THAT(conductor->sent, ElementsAre("JoinChat 7", "JoinChat 12", "JoinChat 40"));
    EXPECT_THAT(tracedLines(guard, {"re-entering chat room"}),
        ElementsAre("re-entering chat room 7 on reconnect", "re-entering chat room 12 on reconnect",
            "re-entering chat room 40 on reconnect"));
    d->removeClient(&c);
    reconnected();
    // Three calls from the first signal and two from the second, for rooms 7 and 40.
    EXPECT_EQ(conductor->sent.size(), 5u);
    EXPECT_EQ(conductor->sent.back(), "JoinChat 40");

    // The rooms outlive a lost connection; a dispatcher that is gone hears the signal no more.
    d.reset();
    // Raising the signal after the dispatcher is destroyed must reach nothing: the count of calls
    // stays at 5 and the connection is gone from the signal.
    reconnected();
    EXPECT_EQ(conductor->sent.size(), 5u);
    EXPECT_EQ(reconnected.connectionCount(), 0u);

    // Without a connection the rooms are only traced.
    ChatDispatcher alone;
    // This dispatcher was given no conductor, so its one room yields one trace line and no call.
    alone.addClient(3, &a);
    alone.rejoinRooms();
    EXPECT_THAT(tracedLines(guard, {"chat call"}), ElementsAre("chat call not sent: no connection"));
}

TEST(ChatDispatcherTest, ThePushesAreRegisteredForTheDispatcher)
{
    auto conductor = std::make_shared<NotingConductor>();
    auto d = std::make_shared<ChatDispatcher>(conductor);
    d->registerPushes(*conductor);
    ASSERT_EQ(conductor->pushes.size(), 2u);
    EXPECT_EQ(conductor->pushes.at("ReceiveChat").push->receiver, d);
    EXPECT_EQ(conductor->pushes.at("ChatDelta").push->receiver, d);
    EXPECT_EQ(d->pushIds().size(), 2u);

    NotingChatClient client;
    d->addClient(5, &client);
    using namespace test::wire;
    // Builds the push as XML-RPC text and parses it again, so the dispatcher gets its values the
    // way a received document would supply them.
    const auto deliver = [&](const std::string& name, const std::string& value) {
        conductor->deliverPush(name, *parseXmlRpc(push(name, value)));
    };
    deliver("ChatDelta", st({{"roomId", i(5)}, {"type", s("addPlayer")}, {"players", arr({st({{"id", i(8)}, {"name", s("Ann")}})})}}));
    // The target "player" is heard as 2, and the message arrives decoded as "hi".
    deliver("ReceiveChat", st({{"playerId", i(8)}, {"roomId", i(5)}, {"target", s("player")}, {"message", bytes("aGk=")}}));
    EXPECT_THAT(client.heard, ElementsAre("system Ann joined", "changed", "message 8 2 hi"));
    // The registrations hold the dispatcher; they are let go of here.
    conductor->pushes.clear();
}

} // namespace
} // namespace vx
