/*
 * Checks how calls and pushes turn XML documents into callbacks on a TesseraReceiver, and what a
 * class must declare to count as a call. A reply goes through parseResponse to either the value
 * handler or the fault handler, and a recording receiver keeps what it was told as strings for
 * comparison. The rules for call classes are static_asserts, so breaking one stops the build
 * instead of failing a test. The later tests cover the defaults of Rpc, who keeps a listener
 * alive, and how a receiver's push ids are handed to the installed PushDropSink.
 */
#include "tessera/FaultResponse.h"
#include "tessera/PushDropSink.h"
#include "tessera/PushRpc.h"
#include "tessera/Rpc.h"
#include "tessera/TesseraReceiver.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/GetCampaignMissionsRpc.h"
#include "tessera/rpcs/GetCoopMissionsRpc.h"
#include "tessera/rpcs/GetTrainingMissionsRpc.h"
#include "tessera/rpcs/MissionListRpc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace vx;

namespace {

// Records what reaches it.
class RpcReceiver : public TesseraReceiver {
public:
    void onPing(int value) override { log.push_back("onPing " + std::to_string(value)); }
    void onPingError(int code, const std::string& text) override
    {
        // The brackets make an empty text or stray blanks visible in a failed comparison.
        log.push_back("onPingError " + std::to_string(code) + " [" + text + "]");
    }
    void onTurnProcessingStarted(int gameId) override { log.push_back("onTurnProcessingStarted " + std::to_string(gameId)); }

    // Tests compare the whole vector, so an extra, missing or reordered callback fails them.
    std::vector<std::string> log;
};

// A call of the shape every call class has: one int parameter, one int in the reply.
class PingCall final : public Rpc {
public:
    using Rpc::Rpc;

    void writeRequest(std::string& out, int reqid) override { writeMethodCall(out, reqid, "Ping", XmlInt(5)); }
    CallKind callKind() const override { return CallKind::free(); }
    bool parseResponse(const std::string& body) override
    {
        // parseReply picks one of the two handlers: the first gets the document of a reply, the
        // second the code and text of a fault.
        return parseReply(
            body,
            [this](const XmlNode& root) {
                const XmlNode* value = root.find("params.param.value");
                // getInt comes before the listener check so that result is filled even when nobody
                // listens. A reply without a value reports nothing.
                if (value && value->getInt(result) && listener)
                    listener->onPing(result);
            },
            [](TesseraReceiver& to, int code, const std::string& text) { to.onPingError(code, text); });
    }

    int32_t result = 0;
};

// A call class that does not say what it costs cannot be made: no page could send it around the
// calls in flight by leaving its kind out.
class UndeclaredCall : public Rpc {
public:
    using Rpc::Rpc;
    void writeRequest(std::string& out, int reqid) override { writeMethodCall(out, reqid, "Enter", XmlInt(1)); }
    bool parseResponse(const std::string&) override { return true; }
};
static_assert(std::is_abstract_v<UndeclaredCall>, "a call class must declare its kind");
static_assert(!std::is_abstract_v<PingCall>);
// Shows that the concept accepts a regular call, so the refusals below are not just a concept that
// is always false.
static_assert(CallClass<PingCall>);

// Nor can a call be made from another by leaving its kind out. Made from a call base, it stays
// abstract: the base declares no kind to take over.
class UndeclaredMissionList : public MissionListRpc {
public:
    using MissionListRpc::MissionListRpc;
    bool parseResponse(const std::string&) override { return true; }
};
static_assert(std::is_abstract_v<UndeclaredMissionList>, "a call made from a call base must declare its kind");
static_assert(!DeclaresItsOwnCallKind<MissionListRpc>);
// Made from a call that can be made, it does not build: that call is final.
static_assert(std::is_final_v<GetCoopMissionsRpc> && std::is_final_v<GetTrainingMissionsRpc> &&
              std::is_final_v<GetCampaignMissionsRpc>);
// What the shape refuses, each way: a call base that declares a kind (its calls would take it over),
// a made call that is not final, and one that takes its kind over from a base.
class KindedBase : public Rpc {
public:
    using Rpc::Rpc;
    CallKind callKind() const override { return CallKind::free(); }
};
// Has the same three overrides as PingCall; only the missing final makes CallClass refuse it.
class OpenCall : public Rpc {
public:
    using Rpc::Rpc;
    void writeRequest(std::string&, int) override {}
    bool parseResponse(const std::string&) override { return true; }
    CallKind callKind() const override { return CallKind::free(); }
};
// Final and complete, yet refused, because its callKind comes from KindedBase.
class InheritedKindCall final : public KindedBase {
public:
    using KindedBase::KindedBase;
    void writeRequest(std::string&, int) override {}
    bool parseResponse(const std::string&) override { return true; }
};
static_assert(!CallClass<KindedBase>, "a call base declares no kind");
static_assert(!CallClass<OpenCall>, "a call that can be made is final");
static_assert(!CallClass<InheritedKindCall>, "a call declares its own kind");
// An abstract base such as MissionListRpc passes as long as it declares no kind itself, unlike
// KindedBase.
static_assert(CallClass<GetCoopMissionsRpc> && CallClass<MissionListRpc>);

class StartedPush : public PushRpc {
public:
    using PushRpc::PushRpc;
    std::string name() const override { return "TurnProcessingStarted"; }
    bool parse(const XmlNode& root) override
    {
        int32_t gameId = 0;
        // A missing or unreadable id ends the parse before the receiver hears anything, so the
        // initial 0 is never reported as a game.
        if (!memberInt(&root, "params.param.value", gameId))
            return false;
        if (receiver)
            receiver->onTurnProcessingStarted(gameId);
        // True without a receiver as well: the result tells whether the push could be read, not
        // whether anyone was told.
        return true;
    }
};

class QueueSink : public PushDropSink {
public:
    void queuePushDrop(int id) override { dropped.push_back(id); }
    std::vector<int> dropped;
};

const char* const decl = "<?xml version='1.0'?>\n";

// Both arguments go into the document as they are. The caller therefore chooses the type of the
// code by its tags, "<int>7</int>" or "<string>7</string>", and must pass the text already
// escaped.
std::string faultDocument(const std::string& code, const std::string& text)
{
    return std::string(decl) + "<methodResponse><fault><value><struct>"
                               "<member><name>faultCode</name><value>" + code + "</value></member>"
                               "<member><name>faultString</name><value><string>" + text + "</string></value></member>"
                               "</struct></value></fault></methodResponse>";
}

} // namespace

TEST(RpcTest, RepliesReachTheRightOperationWithTheRightCodes)
{
    // parsed is what parseResponse returns and failed is the flag left on the call. They are
    // independent: a well-formed fault gives true and true, while a body that is no XML gives
    // false and false and tells the listener nothing.
    struct Case {
        std::string body;
        bool parsed;
        bool failed;
        std::vector<std::string> log;
    };
    // Entities are decoded exactly once: "&amp;amp;" arrives as "&amp;", not as "&". A document
    // with the wrong root counts as parsed but failed, with code 0.
    const Case cases[] = {
        {std::string(decl) + "<methodResponse><params><param><value><int>42</int></value></param></params></methodResponse>",
            true, false, {"onPing 42"}},
        {faultDocument("<int>7</int>", "bad input"), true, true, {"onPingError 7 [bad input]"}},
        {faultDocument("<int>7</int>", "a &lt; b &amp;amp; c"), true, true, {"onPingError 7 [a < b &amp; c]"}},
        // A fault without an int code counts as a success (and this one carries no value).
        {faultDocument("<string>7</string>", "x"), true, false, {}},
        {std::string(decl) + "<params><param><value><int>1</int></value></param></params>", true, true,
            {"onPingError 0 [not a method response]"}},
        {"", false, false, {}},
        {"garbage without tags", false, false, {}},
        // Made up by the client: code and message arrive as they are, without quotes.
        {makeFaultResponse(LocalFault::answerLost, LocalFault::answerLostText), true, true, {"onPingError 2 [the answer did not come]"}},
        {makeFaultResponse(LocalFault::unableToConnect, LocalFault::unableToConnectText), true, true,
            {"onPingError 1 [unable to connect to server]"}},
        {makeFaultResponse(9, "odd <text> & \"quotes\""), true, true, {"onPingError 9 [odd <text> & \"quotes\"]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A new receiver and call for each row, since the log and the failed flag would carry over
        // into the next one.
        auto receiver = std::make_shared<RpcReceiver>();
        auto call = std::make_shared<PingCall>(receiver);
        EXPECT_EQ(call->parseResponse(c.body), c.parsed);
        EXPECT_EQ(call->failed, c.failed);
        EXPECT_EQ(receiver->log, c.log);
    }
}

TEST(RpcTest, CheckFaultRecordsTheFault)
{
    PingCall call(nullptr);
    auto root = parseXmlRpc(faultDocument("<int>-3</int>", "nope"));
    // False means that the caller must not go on to read a value; the details are left in the
    // fault fields.
    EXPECT_FALSE(call.checkFault(root.get()));
    EXPECT_TRUE(call.failed);
    EXPECT_EQ(call.faultCode, -3);
    EXPECT_EQ(call.faultString, "nope");

    PingCall shapeless(nullptr);
    // A null root is accepted and gets the same code and text as a document with the wrong root.
    EXPECT_FALSE(shapeless.checkFault(nullptr));
    EXPECT_EQ(shapeless.faultCode, 0);
    EXPECT_EQ(shapeless.faultString, "not a method response");
}

TEST(RpcTest, CallWithoutListenerIsAnsweredQuietly)
{
    PingCall call(nullptr);
    EXPECT_TRUE(call.parseResponse(std::string(decl) +
        "<methodResponse><params><param><value><int>8</int></value></param></params></methodResponse>"));
    EXPECT_EQ(call.result, 8);
    // The fault handler takes its receiver by reference, so it cannot be called here; the fault is
    // still recorded on the call itself.
    EXPECT_TRUE(call.parseResponse(makeFaultResponse(2, "request timed out")));
    EXPECT_EQ(call.faultCode, 2);
}

TEST(RpcTest, BaseDefaults)
{
    PingCall call(nullptr);
    // Starts as true so that the check for false proves that the base version writes it. Returning
    // true with handled false leaves the call to be sent to the server.
    bool handled = true;
    EXPECT_TRUE(call.handleLocally(handled));
    EXPECT_FALSE(handled);
    // PingCall does not override methodName, although it writes "Ping" in its request.
    EXPECT_EQ(call.methodName(), "unknown");
    EXPECT_EQ(call.timeout, 10);
    EXPECT_FALSE(call.done);
    EXPECT_FALSE(call.failed);
}

TEST(RpcTest, PendingCallKeepsItsListenerAliveUntilLetGo)
{
    // The receiver is created in the argument, so the call is its only owner; the weak_ptr below
    // watches it without adding another.
    auto call = std::make_shared<PingCall>(std::make_shared<RpcReceiver>());
    std::weak_ptr<TesseraReceiver> watch = call->listener;
    call->parseResponse(makeFaultResponse(2, "request timed out"));
    ASSERT_FALSE(watch.expired());
    // The pointer from lock() lives until the end of this statement, which keeps the receiver
    // valid while its log is read.
    EXPECT_EQ(static_cast<RpcReceiver&>(*watch.lock()).log.size(), 1u);
    call.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(RpcTest, PushReportsToItsReceiver)
{
    auto receiver = std::make_shared<RpcReceiver>();
    StartedPush push(receiver);
    // A push arrives as a methodCall, not a methodResponse, but its value lies under the same
    // path, which starts below the root element.
    auto root = parseXmlRpc(std::string(decl) + "<methodCall><methodName>TurnProcessingStarted</methodName>"
                                                "<params><param><value><int>31</int></value></param></params></methodCall>");
    ASSERT_TRUE(root);
    push.parse(*root);
    EXPECT_EQ(push.name(), "TurnProcessingStarted");
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"onTurnProcessingStarted 31"}));
}

TEST(RpcTest, DropPushesHandsIdsToTheRunningConductor)
{
    auto receiver = std::make_shared<RpcReceiver>();
    receiver->addPushId(3);
    receiver->addPushId(5);

    // Without a conductor the ids are simply forgotten.
    PushDropSink::install(nullptr);
    receiver->dropPushes();
    EXPECT_TRUE(receiver->pushIds().empty());

    auto sink = std::make_shared<QueueSink>();
    PushDropSink::install(sink);
    receiver->addPushId(7);
    receiver->addPushId(8);
    receiver->dropPushes();
    // Only 7 and 8: the ids 3 and 5, dropped while no sink was installed, are not saved up for a
    // later one.
    EXPECT_EQ(sink->dropped, (std::vector<int>{7, 8}));
    EXPECT_TRUE(receiver->pushIds().empty());
    // The list was emptied by the first drop, so a second one hands over nothing and the count
    // stays at two.
    receiver->dropPushes();
    EXPECT_EQ(sink->dropped.size(), 2u);

    // The link does not keep a finished conductor alive.
    sink.reset();
    EXPECT_FALSE(PushDropSink::current());
}

TEST(RpcTest, ReceiverThatOverridesNothingTakesEverything)
{
    // Creating the base class itself is part of the check: a callback without a default body would
    // make it abstract, and this line would not compile.
    auto receiver = std::make_shared<TesseraReceiver>();
    TesseraReceiver& r = *receiver;
    r.onPing(1);
    r.onPingError(2, "x");
    r.onGetGameDetails({}, true, 1, {1, 2}, 2);
    r.onLogin(1, "name", 2, false, 3, {}, {}, 4, "key");
    r.onGetPlayerGameState(1, "a", "b", "c", 5, true, {{1, PlayerOverclock{true, 30}}});
    r.onGetMapList({MapRecord{}});
    r.onGetPlayerInventory(1, InventoryRecord{});
    r.onGetAchievements({{"code", 1}});
    r.onBuy();
    r.onGetCoopMissionsError(3, "x");
    r.onLobbyState(MapRecord{}, 1, 2, 3, 4, true, 5, {LobbyPlayerRecord{}}, false);
    r.onBattleMatchResult(MatchResult::Timeout, 1, MatchGameType::Coop);
    r.onReceiveChat(1, 2, ChatTarget::Team, "hi");
    r.onChatDelta(1, ChatDeltaKind::AddPlayer, {ChatMemberEntry{1, "a"}});
    r.onPlayerOnline(true, {}, {1});
    r.onTournamentsList({TournamentSummary{}});
    r.onPrizesAwarded("win", PrizeRecord{});
    r.reservedReply3(1, 2, 3, 4, 5);
    r.reservedPush127(1);
    // Nothing is compared; the test passes when the calls above return. A callback is covered only
    // if it is listed here.
    SUCCEED();
}
