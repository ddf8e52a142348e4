/*
 * Checks which remote calls can be answered inside the process by an installed LocalAnswers and
 * which are left for the server. The fixture installs a fake game before each test and removes it
 * afterwards; the calls find it themselves, since no test passes it to them. Most tests run
 * handleLocally directly and judge it by its return value, the handled flag, the fields of the
 * call and the lines in a LoggingReceiver. The last test goes through SocketConductor::send
 * instead, to show that nothing is queued.
 */
#include "tessera/LocalAnswers.h"
#include "tessera/SocketConductor.h"
#include "tessera/rpcs/GetGameDetailsRpc.h"
#include "tessera/rpcs/GetPlayerDecksRpc.h"
#include "tessera/rpcs/GetPlayerGameStateRpc.h"
#include "tessera/rpcs/LoggingReceiver.h"
#include "tessera/rpcs/LoginRpc.h"
#include "tessera/rpcs/SendChatRpc.h"
#include "support/SubmitOrdersTestKey.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "tessera/rpcs/SubscribeToGameRpc.h"
#include "tessera/rpcs/SurrenderRpc.h"
#include "tessera/rpcs/UnsubscribeFromGameRpc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// An offline game in its second turn, with what the calls hand it.
class FakeLocalAnswers : public LocalAnswers {
public:
    // Each out-parameter gets its own text so that a mix-up shows: the receiver is told them in
    // another order, as [view 1] [playback 1] [view 2]. Without a turn they stay untouched.
    bool getPlayerGameState(
        int& turnNumber, std::string& gameState, std::string& previousState, std::string& playback) override
    {
        if (!hasTurn)
            return false;
        turnNumber = 2;
        gameState = "view 2";
        previousState = "view 1";
        playback = "playback 1";
        return true;
    }
    std::vector<GamePlayerRecord> getGameDetails() override
    {
        return {{5, "Ann", 3, 0, 0}, {0x7FFFFFD0, "CPU", 0, 0, 0}};
    }
    // Orders are kept only when accepted, so a refusal can be checked by finding submitted empty.
    bool submitOrders(const std::string& orders) override
    {
        if (!hasTurn)
            return false;
        submitted.push_back(orders);
        return true;
    }
    std::vector<DeckRecord> playerDecks() override { return {{"Rush", {"A", "B"}}}; }

    // Tests clear this to make both the game state and the orders unavailable; details and decks
    // do not depend on it.
    bool hasTurn = true;
    std::vector<std::string> submitted;
};

// Installs a fake for one test and takes it away after.
class LocalAnswersTest : public testing::Test {
protected:
    void SetUp() override { LocalAnswers::install(server); }
    // Without this the fake would still be installed when the next test in the process starts.
    void TearDown() override { LocalAnswers::install(nullptr); }

    // The fixture keeps the same object it installs, so a test can change hasTurn before a call
    // and read submitted after it.
    std::shared_ptr<FakeLocalAnswers> server = std::make_shared<FakeLocalAnswers>();
    std::shared_ptr<LoggingReceiver> receiver = std::make_shared<LoggingReceiver>();
};

} // namespace

TEST_F(LocalAnswersTest, TheSevenCallsAnswerAtOnce)
{
    struct Case {
        std::shared_ptr<Rpc> call;
        std::string line;
    };
    // The lines use LoggingReceiver's notation: in "onGetGameDetails #2 false 1 #0 1" the #2
    // stands for the fake's two players and #0 for an empty list.
    const Case cases[] = {
        {std::make_shared<SubscribeToGameRpc>(receiver, 0), "onSubscribeToGame 0"},
        {std::make_shared<GetGameDetailsRpc>(receiver, 0), "onGetGameDetails #2 false 1 #0 1"},
        {std::make_shared<GetPlayerGameStateRpc>(receiver, 0),
            "onGetPlayerGameState 2 [view 1] [playback 1] [view 2] 0 false #0"},
        {std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), receiver, 0, 2, "orders of turn 2"), "onSubmitOrders"},
        {std::make_shared<UnsubscribeFromGameRpc>(receiver, 0), "onUnsubscribeFromGame"},
        {std::make_shared<SurrenderRpc>(receiver, 0), "onSurrender"},
        {std::make_shared<GetPlayerDecksRpc>(receiver, 5), "onGetPlayerDecks #1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // All seven calls share one receiver, so lines of the call before must go first.
        receiver->log.clear();
        bool handled = false;
        EXPECT_TRUE(c.call->handleLocally(handled));
        EXPECT_TRUE(handled);
        EXPECT_TRUE(c.call->done); // a sender that waits sees it answered
        EXPECT_EQ(receiver->log, std::vector<std::string>{c.line});
        // Without a listener the answer goes nowhere, and is still an answer.
        handled = false;
        receiver->log.clear();
        // The table's const covers the pointer, not the call behind it, which is why the listener
        // can be dropped here and the same call run again.
        c.call->listener.reset();
        EXPECT_TRUE(c.call->handleLocally(handled));
        EXPECT_TRUE(handled);
        EXPECT_TRUE(receiver->log.empty());
    }
    // The loop ran every call twice, with a listener and without, so the same orders arrived
    // twice.
    EXPECT_EQ(server->submitted, (std::vector<std::string>{"orders of turn 2", "orders of turn 2"}));
}

// With a null listener the fields of the call are the only place the answer can be found, as a
// sender holding on to the call would read it.
TEST_F(LocalAnswersTest, AnswersKeepTheirValuesInTheCall)
{
    auto details = std::make_shared<GetGameDetailsRpc>(nullptr, 0);
    auto state = std::make_shared<GetPlayerGameStateRpc>(nullptr, 0);
    auto decks = std::make_shared<GetPlayerDecksRpc>(nullptr, 5);
    bool handled = false;
    details->handleLocally(handled);
    state->handleLocally(handled);
    decks->handleLocally(handled);
    EXPECT_EQ(details->players, server->getGameDetails());
    EXPECT_EQ(details->players[1].name, "CPU");
    EXPECT_EQ(state->turnNumber, 2);
    EXPECT_EQ(state->gameState, "view 2");
    EXPECT_EQ(decks->decks, server->playerDecks());
}

TEST_F(LocalAnswersTest, WithoutATurnTheGameStateIsAnsweredButNotReported)
{
    server->hasTurn = false;
    auto call = std::make_shared<GetPlayerGameStateRpc>(receiver, 0);
    bool handled = false;
    // The fake's refusal does not turn into a fault here: the call counts as handled, yet neither
    // the result method nor the error method of the receiver runs.
    EXPECT_TRUE(call->handleLocally(handled));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(receiver->log.empty());
}

TEST_F(LocalAnswersTest, WithoutATurnOrdersAreRefusedAsAFault)
{
    // Orders nothing kept must not look sent: the sender hears a fault, at once.
    server->hasTurn = false;
    auto call = std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), receiver, 0, 1, "orders");
    bool handled = false;
    EXPECT_TRUE(call->handleLocally(handled));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(call->done);
    EXPECT_EQ(receiver->log, std::vector<std::string>{"onSubmitOrdersError 4 [no offline game turn to take the orders]"});
    EXPECT_TRUE(server->submitted.empty());
}

TEST_F(LocalAnswersTest, OtherCallsGoToTheServer)
{
    const std::shared_ptr<Rpc> calls[] = {std::make_shared<SendChatRpc>(receiver, 1, 0, 0, "hello"),
        std::make_shared<LoginRpc>(receiver, "a", "b", 1, false)};
    for (const auto& call : calls) {
        // Starting from true proves that the call itself writes false. A true return with handled
        // false means that nothing failed but the call has not been answered here.
        bool handled = true;
        EXPECT_TRUE(call->handleLocally(handled));
        EXPECT_FALSE(handled);
    }
    EXPECT_TRUE(receiver->log.empty());
}

TEST_F(LocalAnswersTest, WithoutLocalAnswersTheCallsThatNeedOneFail)
{
    // Takes away the fake that SetUp installed; TearDown installing null once more changes
    // nothing.
    LocalAnswers::install(nullptr);
    const std::shared_ptr<Rpc> needy[] = {std::make_shared<GetGameDetailsRpc>(receiver, 0),
        std::make_shared<GetPlayerGameStateRpc>(receiver, 0), std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), receiver, 0, 1, "x"),
        std::make_shared<GetPlayerDecksRpc>(receiver, 5)};
    for (const auto& call : needy) {
        bool handled = true;
        // A false return sets this apart from a call meant for the server, which leaves handled
        // false as well but returns true.
        EXPECT_FALSE(call->handleLocally(handled));
        EXPECT_FALSE(handled);
    }
    EXPECT_TRUE(receiver->log.empty());

    // These need nothing of it.
    bool handled = false;
    EXPECT_TRUE(std::make_shared<SurrenderRpc>(receiver, 0)->handleLocally(handled));
    EXPECT_TRUE(handled);
}

TEST_F(LocalAnswersTest, InLocalModeTheConductorAnswersBeforeSendReturnsAndSendsNothing)
{
    // No server listens there: nothing may try to reach one.
    auto conductor = std::make_shared<SocketConductor>("localhost", 1);
    conductor->localGame = true;
    EXPECT_TRUE(conductor->send(std::make_shared<SubscribeToGameRpc>(receiver, 0), false));
    // The log is read straight after send, with nothing run in between, so the answer must have
    // come from within send.
    EXPECT_EQ(receiver->log, std::vector<std::string>{"onSubscribeToGame 0"});
    auto decks = std::make_shared<GetPlayerDecksRpc>(nullptr, 5);
    EXPECT_TRUE(conductor->send(decks, true));
    EXPECT_TRUE(decks->done);
    EXPECT_EQ(decks->decks, server->playerDecks());
    EXPECT_TRUE(conductor->outgoing.empty());

    // A chat line is no game call: it needs the server, and with no connection up it fails at once
    // rather than go out later ahead of a login.
    const auto chat = std::make_shared<SendChatRpc>(receiver, 1, 0, 0, "hi");
    // The true from send does not mean success: the call is finished and failed, and only its own
    // flags tell.
    EXPECT_TRUE(conductor->send(chat, false));
    EXPECT_TRUE(chat->done);
    EXPECT_TRUE(chat->failed);
    EXPECT_TRUE(conductor->outgoing.empty());
}
