// The tournament page in the running client on the screen bench: its subscription, the status
// pushes of the loopback server with the window flashes they cause, the buttons and their
// questions and replies, a reconnection, and a page closed and opened again; then its texts,
// lists and buttons from records, as tables.
#include "app/screens/AwardsDlg.h"
#include "app/screens/PrizeSlotSelector.h"
#include "app/screens/TournamentDetails.h"
#include "ui/MenuStack.h"
#include "ui/TextWindowButton.h"
#include "ui/WindowButton.h"
#include "ui/WindowOpening.h"
#include "app/screens/TournamentWire.h"
#include "support/ScreenBench.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

constexpr int annId = 500; // the bench's player
// The server handler answers SubscribeToTournament with this number, and the tests take it as
// proof that the reply reached the page once the chat panel's room id equals it.
constexpr int roomOfTheTournament = 321;

// A null pointer, or a window that is not a WindowButton, counts as not enabled. An expected true
// therefore also proves that the button exists, while an expected false says nothing about that.
bool isEnabled(const std::shared_ptr<Window>& button)
{
    const auto typed = std::dynamic_pointer_cast<WindowButton>(button);
    return typed && typed->getState() != WindowButtonState::disabled;
}

// Fixture with one bench per test. The handler installed in SetUp plays the server, and the atomic
// switches below let a test body change its answers while the client is running. A switch has to
// be set before the click or the open that sends the request, because the handler reads it when
// the request comes in.
class TournamentDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        // The branches run from the special to the general, and each one that matches returns, so
        // a request gets at most one reply from here. The switches are read anew for each request,
        // which lets one test go through several answers without restarting the bench.
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            if (request.method == "SubscribeToTournament") {
                // Keeps the request id instead of replying. The call stays open in the client
                // until a test answers it with that id, or until the client gives up waiting.
                if (holdSubscription) {
                    heldSubscription = request.reqid;
                    return;
                }
                return session.respondValue(request.reqid, roomOfTheTournament);
            }
            // Stands before the fault check, so with silent set an entry gets neither a fault nor
            // a success, whatever enterFault holds.
            if ((request.method == "EnterTournament" || request.method == "LeaveTournament") && silent)
                return;
            // Zero means that entries are accepted. The text may be empty, which is how a test
            // brings out the client's own wording for a refusal.
            if (request.method == "EnterTournament" && enterFault != 0)
                return session.fault(request.reqid, enterFault, enterFaultText.load());
            if (request.method == "TournamentCheckIn" && checkInFault)
                return session.fault(request.reqid, 9, "too late");
            // Whatever no branch above caught succeeds, with the request's own value sent back.
            // Check-in, leaving and unsubscribing take this way unless a switch says otherwise.
            session.respondValue(request.reqid, request.value);
        };
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on a
        // running bench without checking it themselves.
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        // Puts the client's clock 100 seconds ahead of server time. With an offset of zero, a
        // timer that forgot the conversion would still show the right target; with 100 it is
        // visibly wrong.
        bench.app().serverTimeOffset = 100;
    }

    // The page as the tournament list opens it.
    std::shared_ptr<TournamentDetails> open(int id)
    {
        std::shared_ptr<MenuBase> page;
        // EXPECT, not ASSERT, because googletest's fatal assertions can be used only in functions
        // returning void. A failure comes back as a null pointer instead, which is why callers
        // begin with ASSERT_TRUE(page).
        EXPECT_TRUE(restoreDefinedObject(TournamentDetails::definitionName, page)) << bench.trace();
        auto details = std::dynamic_pointer_cast<TournamentDetails>(page);
        if (!details)
            return nullptr;
        // The id is set before the page goes on the stack, so that it is known when the page
        // opens. With 0 the page has no tournament and sends no subscription; the table tests use
        // that to feed it records by hand.
        if (id != 0)
            details->setTournament(id);
        MenuStack::instance()->push(details, WindowScope::session());
        bench.step(2);
        return details;
    }

    // A registering tournament of eight seats that the bench's player has not entered.
    TournamentRecord registering() { return registeringSpringCup(serverNow() + 7200); }
    // The server's idea of now: the local time minus the offset.
    int64_t serverNow()
    {
        return platform::Platform::instance().clock().wallClock().seconds - bench.app().serverTimeOffset;
    }
    // A running round 2 in which the player sits in game 90 (four seats, two per team).
    TournamentRecord running()
    {
        TournamentRecord r = registering();
        r.state = TournamentState::Running;
        r.round = 2;
        r.playersPerTeam = 2;
        // The third value is the round in which a player was eliminated, 0 for one still playing.
        // Cid went out in round 1, so three of the four remain.
        r.players = {{annId, "Ann", 0, true}, {7, "Bob", 0, true}, {8, "alice", 0, true}, {9, "Cid", 1, true}};
        // A game lists its id, status, round, turn and the player ids in seat order. Game 80
        // belongs to round 1 and must not show up in round 2's list. In game 90 the seats 0 and 1
        // form the first team, Ann and Cid in seats 2 and 3 the second.
        r.games = {{80, GameStatus::Completed, 1, 12, {annId, 9}}, {90, GameStatus::Running, 2, 3, {8, 7, annId, 9}}};
        return r;
    }

    void pushStatus(const TournamentRecord& r)
    {
        // Returns without waiting for the client. A test that looks at the page afterwards has to
        // step the bench first, or use deliver.
        bench.server()->pushValue("TournamentStatus", statusValue(r));
    }
    // Pushes and waits until the page holds the record.
    void deliver(TournamentDetails& page, const TournamentRecord& r)
    {
        pushStatus(r);
        // The wait ends at once if the page already holds an equal record, so a caller who wants
        // proof of arrival must change something in r first. A failed assertion here leaves this
        // helper, not the test that called it.
        ASSERT_TRUE(bench.stepUntil([&] { return TournamentDetails::sameRecord(page.record, r); })) << bench.trace();
    }
    // A running total. Tests that repeat an action take the count beforehand and compare with it,
    // instead of expecting a fixed number.
    size_t requests(const std::string& method) { return bench.server()->requestsOf(method).size(); }
    // The answer of the message dialog on top.
    std::string dialogText() const
    {
        const auto dialogs = bench.messageDialogs();
        // Without a dialog, or with one that has no text yet, the result is an empty string. That
        // makes the function usable as a polling condition while a dialog is still on its way.
        return dialogs.empty() || !dialogs.back()->text ? std::string() : dialogs.back()->text->text;
    }

    ScreenBench bench;
    std::atomic<int> enterFault{0};
    // Holds a pointer, not a copy, so the text must outlive its use by the handler. The tests
    // assign string literals, which live as long as the program.
    std::atomic<const char*> enterFaultText{"refused"};
    std::atomic<bool> holdSubscription{false};
    // Request id of the subscription held back last; 0 means that none is waiting. Whoever answers
    // it takes the id out and leaves 0 behind, so that it is not answered twice.
    std::atomic<int> heldSubscription{0};
    std::atomic<bool> checkInFault{false};
    // Entering and leaving go unanswered until the test answers them.
    std::atomic<bool> silent{false};
};

TEST_F(TournamentDetailsTest, SubscribesOnceAndTheReplyJoinsTheChatToTheRoom)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    // The room id arrives with the reply, some frames after the request was sent, so the test
    // waits for the effect before it counts requests.
    ASSERT_TRUE(bench.stepUntil([&] { return page->chat->roomId() == roomOfTheTournament; })) << bench.trace();
    ASSERT_EQ(requests("SubscribeToTournament"), 1u);
    EXPECT_EQ(bench.server()->requestsOf("SubscribeToTournament").at(0).intParam(0), 42);
    EXPECT_TRUE(page->subscribed);

    page->setTournament(43);
    bench.step(10);
    EXPECT_EQ(requests("SubscribeToTournament"), 1u) << "already subscribed: only the id changes";
    EXPECT_EQ(page->tournamentId, 43);

    // The page places the shared chat panel with keys of its own; the panel still connects once.
    page->chat->players->selectionChanged.emit(77);
    // One signal must give one dialog. Had the panel been connected twice, the same selection
    // would open two, and the count below would be 2.
    bench.step(2);
    EXPECT_EQ(bench.shown<AwardsDlg>().size(), 1u);
}

// Walks one record through the life of a tournament and counts the window flashes each push
// causes. The changes build on each other, since every step alters the record the step before left
// behind.
TEST_F(TournamentDetailsTest, StatusPushesFlashOnlyForTheChangesThatMatter)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    TournamentRecord r = registering();
    deliver(*page, r);
    EXPECT_TRUE(bench.flashes().empty()) << "never for the first status";

    struct Step {
        const char* what;
        std::function<void(TournamentRecord&)> change;
        size_t flashes;
    };
    // The second step starts the timer and flashes once. The third changes state and round
    // together and still flashes once. The fourth brings a new round and a new timer, which count
    // separately and give 2. A check-in or an identical push gives 0. The sum, 0 + 1 + 1 + 2 + 0 +
    // 1, is the five flashes expected after the loop.
    const std::vector<Step> script = {
        {"a player checks in", [](TournamentRecord& t) { t.players[0].checkedIn = true; }, 0},
        {"the round timer starts", [this](TournamentRecord& t) { t.roundStartTimer = true; t.roundStartTime = serverNow() + 60; }, 1},
        {"it starts: running, round 1", [](TournamentRecord& t) { t.state = TournamentState::Running; t.round = 1; t.roundStartTimer = false; }, 1},
        {"round 2 and the timer again", [this](TournamentRecord& t) { t.round = 2; t.roundStartTimer = true; t.roundStartTime = serverNow() + 90; }, 2},
        {"nothing changed", [](TournamentRecord&) {}, 0},
        {"completed", [](TournamentRecord& t) { t.state = TournamentState::Completed; t.roundStartTimer = false; }, 1},
    };
    for (const Step& step : script) {
        // The list of flashes grows through the whole test, so each step is judged by the
        // difference from the size noted here.
        const size_t before = bench.flashes().size();
        step.change(r);
        pushStatus(r);
        // The page has seen a push when it holds the record; an unchanged one leaves no trace,
        // so a few frames pass for it.
        ASSERT_TRUE(bench.stepUntil([&] { return TournamentDetails::sameRecord(page->record, r); })) << step.what;
        bench.step(5);
        EXPECT_EQ(bench.flashes().size() - before, step.flashes) << step.what;
    }
    // With parentheses the vector holds five elements of value 10, one flash count for each of the
    // five flashes. Braces would make it the two numbers 5 and 10.
    EXPECT_EQ(bench.flashes(), std::vector<int>(5, 10)) << "each flash until the window has the focus, count 10";

    // Registering to cancelled, on a page of its own; an active window is flashed twice.
    TournamentRecord other = registering();
    // The id must match the page opened next, because a page ignores the status of a tournament
    // other than its own.
    other.tournamentId = 43;
    const auto second = open(43);
    ASSERT_TRUE(second);
    deliver(*second, other);
    // The cast to a reference throws if the platform's window is not the headless one, so the test
    // cannot go on with a window whose answer it does not control.
    dynamic_cast<platform::HeadlessWindow&>(platform::Platform::instance().window()).setFlashAnswer(true);
    other.state = TournamentState::Cancelled;
    const size_t before = bench.flashes().size();
    // Registering to cancelled is a single change that matters, yet two flashes are expected here,
    // because the window now answers the first one with true.
    deliver(*second, other);
    EXPECT_EQ(bench.flashes().size() - before, 2u);
}

TEST_F(TournamentDetailsTest, AStatusFillsTimersTextsListsAndButtons)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    TournamentRecord r = registering();
    deliver(*page, r);
    EXPECT_TRUE(page->timer->show);
    // The record carries server time and the timer counts in local time, so the offset of 100 set
    // in SetUp has to be added once: a start at server second 5000 gives the target 5100.
    EXPECT_EQ(page->timer->targetTime, r.start + 100) << "the start in local time";
    EXPECT_FALSE(page->roundStartTimer->show);
    EXPECT_EQ(page->status->text, "You are not entered in this tournament - press Enter Tournament to join!");
    EXPECT_TRUE(isEnabled(page->enter));
    EXPECT_FALSE(isEnabled(page->leave));
    EXPECT_FALSE(isEnabled(page->checkin));
    EXPECT_FALSE(isEnabled(page->join));
    EXPECT_TRUE(page->hidden->show);

    r = running();
    // Two timers share the work. Before the start the tournament's own timer shows; while it runs,
    // the round timer takes over for the next round.
    r.roundStartTimer = true;
    r.roundStartTime = serverNow() + 300;
    deliver(*page, r);
    bench.step(3);
    EXPECT_FALSE(page->timer->show);
    EXPECT_TRUE(page->roundStartTimer->show);
    EXPECT_EQ(page->roundStartTimer->targetTime, r.roundStartTime + 100);
    // The record is in round 2, and the label names the round being waited for, which is the
    // current one plus one.
    EXPECT_EQ(page->roundStartTimer->label, "Round 3 Starts In ");
    // Searching backwards from position 0 can match only at the beginning, so this is a
    // starts-with test. The last digits are left out because the countdown from 300 seconds has
    // already moved on by a few frames.
    EXPECT_EQ(page->roundStartTimer->text.rfind("Round 3 Starts In 00:0", 0), 0u) << page->roundStartTimer->text;
    EXPECT_EQ(page->status->text, "You are playing in game 90 which is on turn 3");
    // The notice shows while players are registering and goes away once the tournament runs, the
    // same change that makes the other players' names visible.
    EXPECT_FALSE(page->hidden->show);
    EXPECT_TRUE(isEnabled(page->join));
    EXPECT_TRUE(isEnabled(page->leave));
    EXPECT_FALSE(isEnabled(page->enter));
    ASSERT_EQ(page->games->getRows().size(), 1u) << "this round only";
    EXPECT_EQ(page->games->getRows()[0].key, 90);
}

TEST_F(TournamentDetailsTest, APageWithoutStatusDisablesEveryButtonWithinASecond)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    // The buttons are switched on by hand to put the page in a state it would not choose. They can
    // go off again only if the page recomputes them by itself, with no status arriving to prompt
    // it.
    for (const auto& button : {page->enter, page->leave, page->checkin, page->join})
        button->setEnabled(true);
    bench.step(80);
    for (const auto& button : {page->enter, page->leave, page->checkin, page->join})
        EXPECT_FALSE(isEnabled(button)) << button->name << ": an empty record counts as full";
}

// Follows an entry through its whole exchange: the click opens a question with the cost, OK sends
// the request, and the server's fault comes back as a second dialog. The same way is taken for
// each fault code, then once more with Cancel.
TEST_F(TournamentDetailsTest, EnterAsksWithTheCostAndShowsTheFaults)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    deliver(*page, registering());
    // Said as every failed entry is, by name with the server's reason; the refusals for want of
    // packs or points say so when the server gives no words.
    struct Case {
        int fault;
        const char* text;
        const char* message;
    };
    // The first two cases have no server text, so the client supplies words that fit the code. The
    // third has code 171 together with a text, and the server's words win. Code 5 has no wording
    // of the client's own among these cases.
    for (const Case& c : {Case{171, "", "Entering Spring Cup failed: not enough packs to enter"},
             Case{172, "", "Entering Spring Cup failed: not enough points to enter"},
             Case{171, "refused", "Entering Spring Cup failed: refused"},
             Case{5, "refused", "Entering Spring Cup failed: refused"}}) {
        enterFault = c.fault;
        enterFaultText = c.text;
        // Taken on each round of the loop, since requests from earlier cases stay in the total.
        const size_t sent = requests("EnterTournament");
        ASSERT_TRUE(bench.click("tournamentDetails/enter")) << bench.trace();
        bench.step(2);
        EXPECT_EQ(dialogText(), "enter this tournament for 150 points and 2 packs?");
        ASSERT_TRUE(bench.click("okCancelMessageDialog/ok")) << bench.trace();
        ASSERT_TRUE(bench.stepUntil([&] { return dialogText() == c.message; })) << c.fault << " [" << dialogText() << "]";
        ASSERT_EQ(requests("EnterTournament"), sent + 1);
        EXPECT_EQ(bench.server()->requestsOf("EnterTournament").back().intParam(0), 42);
        // The trace carries the code and the server's raw text, even when that is empty. For the
        // first case the line ends right after "error joining tournament[171]: ", although the
        // dialog shows a full sentence.
        EXPECT_TRUE(bench.traced("error joining tournament[" + std::to_string(c.fault) + "]: " + c.text));
        ASSERT_TRUE(bench.click("okMessageDialog/ok"));
        // Gives the closed dialog time to leave the screen before the next case clicks the page
        // beneath it.
        bench.step(30);
    }

    // Cancelling the question sends nothing.
    const size_t sent = requests("EnterTournament");
    ASSERT_TRUE(bench.click("tournamentDetails/enter"));
    bench.step(2);
    ASSERT_TRUE(bench.click("okCancelMessageDialog/cancel"));
    // A request sent by mistake would need some frames to reach the server. Counting straight
    // after the click could miss it.
    bench.step(30);
    EXPECT_EQ(requests("EnterTournament"), sent);
}

// Entering costs points and packs, leaving gives the seat up: with a server slow to answer, the
// button is off from the OK until the reply, a status that arrives meanwhile does not turn it on,
// and a second click sends nothing; a refusal turns it on again.
TEST_F(TournamentDetailsTest, EnterAndLeaveAreOffFromTheClickUntilTheReply)
{
    // The entered flag decides two things: whether Ann is put in the record, and so which of the
    // two buttons is on to begin with.
    struct Case {
        const char* button;
        const char* method;
        bool entered;
    };
    const auto page = open(42);
    ASSERT_TRUE(page);
    // Leaves both calls open, which stretches the time between click and reply for as long as the
    // test needs to look at it.
    silent = true;
    for (const Case& c : {Case{"enter", "EnterTournament", false}, Case{"leave", "LeaveTournament", true}}) {
        SCOPED_TRACE(c.button);
        TournamentRecord status = registering();
        if (c.entered)
            status.players.push_back({annId, "Ann", 0, false});
        deliver(*page, status);
        const std::shared_ptr<Window> button = c.entered ? page->leave : page->enter;
        ASSERT_TRUE(isEnabled(button));
        const std::string path = std::string("tournamentDetails/") + c.button;
        const size_t before = requests(c.method);
        ASSERT_TRUE(bench.click(path)) << bench.trace();
        bench.step(2);
        ASSERT_TRUE(bench.click("okCancelMessageDialog/ok")) << bench.trace();
        ASSERT_TRUE(bench.stepUntil([&] { return requests(c.method) == before + 1; })) << bench.trace();
        EXPECT_FALSE(isEnabled(button)) << "off from the click";

        // Only the name changes, which does not affect the buttons. It makes the record differ
        // from the one the page holds, so the wait in deliver really shows that the new status
        // came in.
        status.name = "Spring Cup, renamed";
        deliver(*page, status);
        EXPECT_FALSE(isEnabled(button)) << "a status meanwhile leaves it off";
        // The result is ignored on purpose: clicking a button that is off may well fail. If a
        // question did open, the OK below confirms it, so that a second request would reach the
        // server and be counted.
        bench.click(path);
        bench.step(2);
        if (!bench.messageDialogs().empty())
            bench.click("okCancelMessageDialog/ok");
        bench.step(30);
        EXPECT_EQ(requests(c.method), before + 1) << "sent twice";

        // The refusal must carry the id of the open request to be matched with it. The lambda
        // copies the id because it is handed over to be run in the server's session, apart from
        // this loop body.
        const int reqid = bench.server()->requestsOf(c.method).back().reqid;
        bench.server()->post([reqid](GameSession& session) { session.fault(reqid, 5, "refused"); });
        ASSERT_TRUE(bench.stepUntil([&] { return isEnabled(button); })) << "on again after the refusal";
        // The refusal has put up a message. It is closed here so that the next case starts with no
        // dialog over the page.
        for (const auto& box : bench.messageDialogs())
            box->close();
        bench.step(30);
    }
}

TEST_F(TournamentDetailsTest, CheckInDisablesTheButtonUntilTheClockOrTheStatusSaysOtherwise)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    TournamentRecord r = registering();
    // 1000 seconds lie within the 30 minutes, or 1800 seconds, before the start in which checking
    // in is allowed. The default start, 7200 seconds ahead, would leave the button off.
    r.start = serverNow() + 1000;
    r.players.push_back({annId, "Ann", 0, false});
    deliver(*page, r);
    ASSERT_TRUE(isEnabled(page->checkin));
    EXPECT_EQ(page->status->text, "You must check in within 30 minutes of the tournament start time");

    checkInFault = true;
    // Calls the handler directly, so the next line sees the button before the test steps another
    // frame and before the reply can be handled.
    page->onCommand(0, "checkin");
    EXPECT_FALSE(isEnabled(page->checkin)) << "at once";
    ASSERT_TRUE(bench.stepUntil([&] { return bench.traced("checkin failed[9]: too late"); })) << bench.trace();
    EXPECT_TRUE(isEnabled(page->checkin)) << "the failed reply recomputes the buttons";
    EXPECT_EQ(bench.server()->requestsOf("TournamentCheckIn").at(0).intParam(0), 42);

    checkInFault = false;
    ASSERT_TRUE(bench.click("tournamentDetails/checkin"));
    ASSERT_TRUE(bench.stepUntil([&] { return bench.traced("checked in"); }));
    // A successful reply does not touch the record. Once the page recomputes its buttons it still
    // finds the player not checked in and turns the button on again; the next status from the
    // server is what settles it.
    bench.step(80);
    EXPECT_TRUE(isEnabled(page->checkin)) << "the record still says not checked in";

    // Ann was added last, so back() is her entry.
    r.players.back().checkedIn = true;
    deliver(*page, r);
    bench.step(80);
    EXPECT_FALSE(isEnabled(page->checkin));
    EXPECT_EQ(page->status->text, "You are Checked in.  Waiting for tournament to start");
}

TEST_F(TournamentDetailsTest, LeaveAsksFirstAndJoinOpensThePlayersRunningGame)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    deliver(*page, running());
    ASSERT_TRUE(bench.click("tournamentDetails/leave"));
    bench.step(2);
    EXPECT_EQ(dialogText(), "leave this tournament?");
    ASSERT_TRUE(bench.click("okCancelMessageDialog/ok"));
    // The reply leaves the page's record alone too. Ann is still listed with game 90 running, and
    // so the join button below can still be clicked.
    ASSERT_TRUE(bench.stepUntil([&] { return bench.traced("left tournament 42"); })) << bench.trace();
    EXPECT_EQ(bench.server()->requestsOf("LeaveTournament").at(0).intParam(0), 42);

    ASSERT_TRUE(bench.click("tournamentDetails/join"));
    // The game id comes from the record's games: 90 is the running one in which Ann has a seat,
    // while 80 is completed.
    EXPECT_EQ(GameContext::instance()->gameId, 90);
}

TEST_F(TournamentDetailsTest, AReconnectionRenewsTheSubscriptionOfASubscribedPage)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    ASSERT_TRUE(bench.stepUntil([&] { return requests("SubscribeToTournament") == 1; }));
    bench.stopServer();
    // The client has to notice the loss before the server comes back. Otherwise the test might go
    // on with a connection that never went down in the client's eyes, and there would be nothing
    // to renew.
    ASSERT_TRUE(bench.stepUntil([&] { return bench.connection().state != ConnectionState::connected; }, 2000, 0.25f));
    ASSERT_TRUE(bench.startServer());
    ASSERT_TRUE(bench.stepUntil([&] { return bench.server()->requestsOf("SubscribeToTournament").size() == 1; }, 2000, 0.25f))
        << bench.trace();
    EXPECT_EQ(bench.server()->requestsOf("SubscribeToTournament").at(0).intParam(0), 42);
    EXPECT_TRUE(bench.traced("reconnecting to tournament 42 events after reconnect"));
    ASSERT_TRUE(bench.stepUntil([&] { return page->chat->roomId() == roomOfTheTournament; }));
}

// Covers who listens to pushes as pages cover each other. Putting a page on top closes the one
// below, which unsubscribes; taking it off opens the lower one again, which subscribes anew with
// its own id.
TEST_F(TournamentDetailsTest, APageClosedAndOpenedAgainHearsItsPushesAgain)
{
    const auto first = open(42);
    ASSERT_TRUE(first);
    deliver(*first, registering());

    // A second tournament's page over the first one takes the push for its own.
    const auto second = open(43);
    ASSERT_TRUE(second);
    ASSERT_TRUE(bench.stepUntil([&] { return requests("UnsubscribeFromTournament") == 1; })) << "the first page closed";
    TournamentRecord other = registering();
    other.tournamentId = 43;
    deliver(*second, other);
    // The first page still holds its old record, so the push for 43 went to the page on top and
    // did not overwrite anything below.
    EXPECT_EQ(first->record.tournamentId, 42);

    // The pop is a request that later frames carry out, hence the waits. It leads to two messages:
    // the second page's unsubscription, number 2, and the first page's new subscription, number 3
    // after those of both openings.
    second->popRequested = true;
    ASSERT_TRUE(bench.stepUntil([&] { return requests("UnsubscribeFromTournament") == 2; }));
    ASSERT_TRUE(bench.stepUntil([&] { return requests("SubscribeToTournament") == 3; })) << "the first page again";
    EXPECT_EQ(bench.server()->requestsOf("SubscribeToTournament").back().intParam(0), 42);
    TournamentRecord started = registering();
    started.state = TournamentState::Running;
    started.round = 1;
    // The first page kept its registering record while it was covered, so the running status is a
    // change to it and flashes. A page still listening after its close would add a second flash.
    const size_t flashes = bench.flashes().size();
    deliver(*first, started);
    EXPECT_EQ(second->record.tournamentId, 43) << "the closed page hears nothing";
    EXPECT_EQ(bench.flashes().size(), flashes + 1) << "one flash, from the open page";

    // A page that never subscribed sends no unsubscription when it closes.
    const auto idle = open(0);
    ASSERT_TRUE(idle);
    ASSERT_TRUE(bench.stepUntil([&] { return requests("UnsubscribeFromTournament") == 3; })) << "the first page closed";
    idle->popRequested = true;
    ASSERT_TRUE(bench.stepUntil([&] { return requests("SubscribeToTournament") == 4; })) << "the first page again";
    bench.step(20);
    EXPECT_EQ(requests("UnsubscribeFromTournament"), 3u);
}

// Pushes of the wrong shape, and another tournament's status, leave the page as it was.
TEST_F(TournamentDetailsTest, AStatusThatCannotBeReadOrIsAnotherTournamentsLeavesThePageAsItWas)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    const TournamentRecord shown = registering();
    deliver(*page, shown);
    const std::string sentence = page->status->text;
    const size_t players = page->players->getRows().size();
    ASSERT_EQ(players, 2u);

    TournamentRecord other = registering();
    other.tournamentId = 43;
    // A different name and an empty player list make a wrongly accepted status visible: the page
    // would go from two player rows to none.
    other.name = "Other Cup";
    other.players = {};
    // Builds a status from the good record with some members left out and others put in. The old
    // member is erased before the replacement is added, so a key such as "players" does not appear
    // twice in the value.
    auto changed = [&](std::vector<std::string> without, Members with) {
        Members members = statusMembers(shown);
        std::erase_if(members, [&](const auto& member) {
            return std::find(without.begin(), without.end(), member.first) != without.end();
        });
        members.insert(members.end(), with.begin(), with.end());
        return wire::st(members);
    };
    struct Case {
        const char* what;
        std::string value;
        const char* traced;
    };
    const Case cases[] = {
        {"the id alone", wire::st({{"tournamentId", wire::i(42)}}), "push TournamentStatus unreadable"},
        {"no players", changed({"players"}, {}), "push TournamentStatus unreadable"},
        {"players as a text", changed({"players"}, {{"players", wire::s("Bob")}}), "push TournamentStatus unreadable"},
        {"an unknown state", changed({"state"}, {{"state", wire::s("paused")}}), "push TournamentStatus unreadable"},
        {"no start", changed({"start"}, {}), "push TournamentStatus unreadable"},
        {"a bare text", wire::s("Spring Cup"), "push TournamentStatus unreadable"},
        {"another tournament's", statusValue(other), "status of tournament 43 ignored on the page of tournament 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = bench.trace();
        // Several cases expect the same trace line, and the trace keeps what earlier cases wrote.
        // Finding the text would prove nothing from the second such case on, so its occurrences
        // are counted and the number has to grow.
        auto count = [&](const std::string& text) {
            size_t n = 0;
            for (size_t at = text.find(c.traced); at != std::string::npos; at = text.find(c.traced, at + 1))
                ++n;
            return n;
        };
        const size_t seen = count(before);
        bench.server()->pushValue("TournamentStatus", c.value);
        ASSERT_TRUE(bench.stepUntil([&] { return count(bench.trace()) > seen; })) << bench.trace();
        bench.step(2);
        EXPECT_TRUE(TournamentDetails::sameRecord(page->record, shown));
        EXPECT_EQ(page->status->text, sentence);
        EXPECT_EQ(page->players->getRows().size(), players);
    }
}

// ---------------------------------------------------------------- tables

TEST_F(TournamentDetailsTest, StatusSentences)
{
    const auto page = open(0);
    ASSERT_TRUE(page);
    // Entered, not checked in and not eliminated; the cases below add state, round and games to
    // it.
    const TournamentPlayer in{annId, "Ann", 0, false};
    struct Case {
        std::function<void(TournamentRecord&)> make;
        std::string sentence;
    };
    using State = TournamentState;
    // Elimination is told before the outcome, so a completed tournament says "YOU WON!" just to a
    // player who was not eliminated. While registering, the 30-minute sentence holds up to and
    // including 1800 seconds before the start; at 1801 the general one appears.
    const std::vector<Case> cases = {
        {[&](TournamentRecord& t) { t.players.push_back({annId, "Ann", 0, true}); }, "You are Checked in.  Waiting for tournament to start"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.start = serverNow() + 1800; }, "You must check in within 30 minutes of the tournament start time"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.start = serverNow() + 1801; }, "You must check in before the tournament starts"},
        {[&](TournamentRecord& t) { t.players.push_back({annId, "Ann", 2, true}); t.state = State::Completed; }, "Tournament is over -- you were eliminated in round 2"},
        {[&](TournamentRecord& t) { t.players.push_back({annId, "Ann", 1, true}); t.state = State::Running; }, "You were eliminated in round 1"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.state = State::Cancelled; }, "Tournament has been cancelled - not enough players.  Your entry fee has been refunded"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.state = State::Completed; }, "YOU WON!"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.state = State::Running; t.round = 1; }, "You got a bye -- waiting for next round to start"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.state = State::Running; t.round = 1; t.games = {{5, GameStatus::Running, 1, 0, {annId}}}; }, "You are in game 5 which is waiting to start"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.state = State::Running; t.round = 1; t.games = {{5, GameStatus::Completed, 1, 9, {annId}}}; }, "You won game 5 this round and are waiting for the next round"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.state = State::Running; t.round = 1; t.games = {{5, GameStatus::Paused, 1, 9, {annId}}}; }, "You are playing in game 5 which has been paused"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.state = State::Running; t.round = 1; t.games = {{5, GameStatus::Error, 1, 9, {annId}}}; }, "You are playing in game 5 which encountered an error"},
        {[&](TournamentRecord& t) { t.players.push_back(in); t.state = State::Running; t.round = 1;
             // The tournament is in round 1, so game 7 of round 2 does not count although it comes
             // last. Of the two games in round 1 the later one in the list, game 6, gives the
             // sentence.
             t.games = {{5, GameStatus::Running, 1, 4, {annId}}, {6, GameStatus::Paused, 1, 2, {annId}}, {7, GameStatus::Running, 2, 2, {annId}}}; },
            "You are playing in game 6 which has been paused"},
        {[&](TournamentRecord& t) { t.state = State::Running; }, "Tournament has started - you cannot join at this time"},
        {[&](TournamentRecord& t) { t.state = State::Completed; }, "Tournament is completed - you did not play in this tournament"},
        {[&](TournamentRecord& t) { t.state = State::Cancelled; }, "Tournament has been cancelled - not enough players"},
        {[&](TournamentRecord&) {}, "You are not entered in this tournament - press Enter Tournament to join!"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case starts from a fresh record, so no change made by one case reaches the next.
        TournamentRecord r = registering();
        cases[i].make(r);
        page->record = r;
        EXPECT_EQ(page->statusMessage(), cases[i].sentence) << "case " << i;
    }
}

TEST_F(TournamentDetailsTest, CostsPrizeLinesAndBrackets)
{
    const auto page = open(0);
    ASSERT_TRUE(page);
    struct Cost {
        int points;
        int packs;
        const char* text;
    };
    // A part that is zero is left out, and two zeros make "free". Negative amounts and 10000 give
    // "unknown", while 9999 is still written out, so the upper limit lies between those two.
    for (const Cost& c : {Cost{150, 2, "150 points and 2 packs"}, Cost{0, 1, "1 packs"}, Cost{150, 0, "150 points"},
             Cost{0, 0, "free"}, Cost{10000, 0, "unknown"}, Cost{0, -1, "unknown"}, Cost{9999, 9999, "9999 points and 9999 packs"}}) {
        page->record.pointCost = c.points;
        page->record.packCost = c.packs;
        EXPECT_EQ(page->costText(), c.text) << c.points << " " << c.packs;
    }

    // Makes one tier for each minimum, with prizes of 1, 2, 3 and so on packs. The number of packs
    // gives away the prize's place, so a line in the wrong order or one too many can be seen in
    // the text.
    const auto levels = [](std::vector<int> minimums, size_t prizeCount) {
        std::vector<PrizeTier> tiers;
        for (const int m : minimums) {
            PrizeTier tier;
            tier.minPlayers = m;
            for (size_t p = 0; p < prizeCount; ++p) {
                PrizeRecord prize;
                prize.packs = static_cast<int>(p) + 1;
                tier.prizes.push_back(prize);
            }
            tiers.push_back(tier);
        }
        return tiers;
    };
    struct Bracket {
        std::vector<int> minimums;
        int chosen;
        std::string heading;
    };
    // A tier reaches to one below the next minimum: with 4, 8, 16 the second covers 8-15, and the
    // last reads "> 15", its own minimum less one. A minimum of 0 is shown as 1, so 0, 8 gives
    // 1-7. A single tier has no bracket, not even when the chosen index 2 lies beyond it.
    for (const Bracket& c : {Bracket{{4, 8, 16}, 1, "Prize Level 2[if player count: 8-15]:"},
             Bracket{{4, 8, 16}, 2, "Prize Level 2[if player count is > 15]:"},
             Bracket{{0, 8}, 0, "Prize Level 2[if player count: 1-7]:"}, Bracket{{0}, 0, "Prize Level 2:"},
             Bracket{{4}, 2, "Prize Level 2:"}}) {
        TournamentRecord r = registering();
        r.prizeCode = "T-LEVEL2";
        r.prizeTiers = levels(c.minimums, 7);
        // Set before the status is handed in, because that call is what writes the prize text for
        // the chosen tier.
        page->selector->chosenIndex = c.chosen;
        page->onTournamentStatus(r);
        const std::string& text = page->prizes->text;
        EXPECT_NE(text.find("\n" + c.heading + "\n"), std::string::npos) << text;
        if (static_cast<size_t>(c.chosen) < c.minimums.size()) {
            EXPECT_NE(text.find("1st: 1 Pack\n2nd: 2 Packs\n3rd: 3 Packs\n4th: 4 Packs\n5th: 5 Packs"), std::string::npos) << text;
            EXPECT_EQ(text.find("6 Packs"), std::string::npos) << "five lines at most";
        } else {
            EXPECT_NE(text.find("1st: none\n2nd: none\n3rd: none\n4th: none\n5th: none"), std::string::npos) << text;
        }
        // Clears the page's record so that nothing of this bracket carries over into the next one.
        page->record = {};
    }
    for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{{"T-LEVEL1", "Prize Level 1"},
             {"T-LEVEL5", "Prize Level 5"}, {"T-LEVEL6", "Custom Prizes"}, {"", "Custom Prizes"}})
        EXPECT_EQ(TournamentDetails::prizeLevelName(code), name);
}

TEST_F(TournamentDetailsTest, DetailsText)
{
    const char* zone = std::getenv("TZ");
    // Copied at once, since the setenv below may invalidate what getenv returned. Afterwards the
    // old pointer serves only to tell whether the variable was set at all.
    const std::string previous = zone ? zone : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    const auto page = open(0);
    ASSERT_TRUE(page);
    TournamentRecord r = running();
    // With the zone fixed to UTC the expected text is the same on any machine. The start is
    // printed as the server sent it: with the bench's offset of 100 seconds added it would be
    // 09:04:47 and read 09:04, not 09:03.
    r.start = 1262682187; // 2010-01-05 09:03:07
    r.minPlayers = 4;
    page->onTournamentStatus(r);
    EXPECT_EQ(page->details->text,
        "Name: Spring Cup\nType: free for all\nRound: 2\nState: Running\nStart: 01/05/10 09:03\nCurrent Players: 4\n"
        "Players Remaining: 3\nMinimum Players To Start: 4\nPlayers Checked In: 4");
    // An unset variable is removed again and not set to an empty text, which is a different state.
    // The tzset after it makes the time functions take up the restored zone.
    if (zone)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    struct StateCase {
        TournamentState state;
        bool inviteOnly;
        const char* text;
    };
    // Invite-only changes the wording of the registering state, which is why that state appears
    // twice here.
    for (const StateCase& c : {StateCase{TournamentState::Registering, true, "State: Invite Only"},
             StateCase{TournamentState::Registering, false, "State: Accepting Players"},
             StateCase{TournamentState::Completed, false, "State: Completed"},
             StateCase{TournamentState::Cancelled, false, "State: Cancelled"}}) {
        page->record.state = c.state;
        page->record.inviteOnly = c.inviteOnly;
        page->refreshTexts();
        EXPECT_NE(page->details->text.find(c.text), std::string::npos) << page->details->text;
    }
}

TEST_F(TournamentDetailsTest, PlayersGamesAndSeatColours)
{
    const auto page = open(0);
    ASSERT_TRUE(page);
    TournamentRecord r = running();
    // Deliberately out of order. The page lists those still playing first, by name without regard
    // to case, so alice comes before Ann. The eliminated follow with the latest round first: Eve
    // of round 2, then Cid of round 1.
    r.players = {{9, "Cid", 1, true}, {7, "Bob", 0, true}, {11, "Eve", 2, false}, {8, "alice", 0, true}, {annId, "Ann", 0, true}};
    page->onTournamentStatus(r);
    const auto names = [&] {
        std::vector<std::string> out;
        for (const ListRow& row : page->players->getRows())
            out.push_back(row.cells.at(0).text + "|" + row.cells.at(1).text);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"alice|", "Ann|", "Bob|", "Eve|eliminated round 2", "Cid|eliminated round 1"}));

    r.state = TournamentState::Registering;
    page->onTournamentStatus(r);
    // While registering, names other than the player's own are hidden, but the rows keep the order
    // of the real names. That is why Ann stays second, between the hidden alice and Bob.
    EXPECT_EQ(names(), (std::vector<std::string>{"<hidden>|checked in", "Ann|checked in", "<hidden>|checked in",
                           "<hidden>|eliminated round 2", "<hidden>|eliminated round 1"}));

    // Game 90's seats: teams of two; seat 3 is not in the players list.
    r = running();
    r.players.pop_back();
    r.players.push_back({9, "Cid", 1, true});
    // Turn 0 on a running game means that it has not begun, which the list shows as "created".
    r.games.push_back({91, GameStatus::Running, 2, 0, {7, 8}});
    r.players.erase(r.players.begin() + 1); // Bob
    page->onTournamentStatus(r);
    ASSERT_EQ(page->games->getRows().size(), 2u);
    EXPECT_EQ(page->games->getRows()[1].cells.at(3).text, "created");
    EXPECT_EQ(page->games->getRows()[0].cells.at(1).text, "4");
    page->onGameSelected(90);
    std::vector<std::string> seats;
    std::vector<int> colours;
    for (const ListRow& row : page->gamePlayers->getRows()) {
        seats.push_back(row.cells.at(0).text + "|" + row.cells.at(1).text);
        colours.push_back(row.cells.at(0).color);
    }
    // The seats come in game order: 8, 7, 500, 9. Player 7 was removed from the record's players,
    // so the seat keeps its row and shows a dash; dropping the row would shift the seats after it.
    EXPECT_EQ(seats, (std::vector<std::string>{"alice|", "-|", "Ann|", "Cid|eliminated"}));
    // With two seats per team, seats 0 and 1 are team 0 and get colour 0, seats 2 and 3 are team 1
    // and get colour 3. The empty-named seat is coloured as well, since the colour depends on the
    // seat and not on the player.
    EXPECT_EQ(colours, (std::vector<int>{0, 0, 3, 3}));

    // A new status lists the chosen game's players again.
    r.players.push_back({7, "Bob", 0, true});
    page->onTournamentStatus(r);
    EXPECT_EQ(page->gamePlayers->getRows().at(1).cells.at(0).text, "Bob");

    struct Seat {
        int seat;
        int perTeam;
        int colour;
    };
    // The seat divided by the team size gives the team, and teams 0 to 5 take the colours 0, 3, 2,
    // 1, 4, 5. Team 6 starts over with 0. A team size of 0 or below gives colour 0 and must not
    // lead to a division by zero.
    for (const Seat& c : {Seat{0, 2, 0}, Seat{2, 2, 3}, Seat{2, 1, 2}, Seat{3, 1, 1}, Seat{4, 1, 4}, Seat{5, 1, 5},
             Seat{6, 1, 0}, Seat{3, 0, 0}, Seat{3, -2, 0}})
        EXPECT_EQ(TournamentDetails::seatColour(c.seat, c.perTeam), c.colour) << c.seat << " " << c.perTeam;
}

TEST_F(TournamentDetailsTest, ButtonsFollowEntryStateClockAndCapacity)
{
    const auto page = open(0);
    ASSERT_TRUE(page);
    struct Case {
        const char* what;
        std::function<void(TournamentRecord&)> make;
        bool enter, leave, checkin, join;
    };
    using State = TournamentState;
    // Ids run from 1 to count and never reach Ann's 500, so the player stays outside and the
    // result depends on the number of seats taken.
    const auto fill = [](TournamentRecord& t, int count) {
        t.players.clear();
        for (int id = 1; id <= count; ++id)
            t.players.push_back({id, "p" + std::to_string(id), 0, false});
    };
    // Checking in opens strictly less than 1800 seconds before the start: 1799 turns the button
    // on, 1800 does not. Leaving is possible while registering or running, but not after
    // elimination, completion or cancellation. Joining needs a game that is running, not just one
    // that lists the player.
    const std::vector<Case> cases = {
        {"open, 7 of 8", [&](TournamentRecord& t) { fill(t, 7); }, true, false, false, false},
        {"full at 8", [&](TournamentRecord& t) { fill(t, 8); }, false, false, false, false},
        {"invite only", [&](TournamentRecord& t) { t.inviteOnly = true; }, false, false, false, false},
        {"running", [&](TournamentRecord& t) { t.state = State::Running; }, false, false, false, false},
        {"entered, far from the start", [&](TournamentRecord& t) { t.players.push_back({annId, "Ann", 0, false}); }, false, true, false, false},
        {"entered, 1799 s", [&](TournamentRecord& t) { t.players.push_back({annId, "Ann", 0, false}); t.start = serverNow() + 1799; }, false, true, true, false},
        {"entered, 1800 s", [&](TournamentRecord& t) { t.players.push_back({annId, "Ann", 0, false}); t.start = serverNow() + 1800; }, false, true, false, false},
        {"checked in", [&](TournamentRecord& t) { t.players.push_back({annId, "Ann", 0, true}); t.start = serverNow() + 60; }, false, true, false, false},
        {"eliminated, game listed but over", [&](TournamentRecord& t) { t.state = State::Running; t.players.push_back({annId, "Ann", 2, true});
             t.games = {{3, GameStatus::Completed, 1, 5, {annId}}}; }, false, false, false, false},
        {"two running games", [&](TournamentRecord& t) { t.state = State::Running; t.players.push_back({annId, "Ann", 0, true});
             t.games = {{3, GameStatus::Running, 1, 5, {annId}}, {4, GameStatus::Running, 2, 1, {1, annId}}}; }, false, true, false, true},
        {"completed", [&](TournamentRecord& t) { t.state = State::Completed; t.players.push_back({annId, "Ann", 0, true}); }, false, false, false, false},
        {"cancelled", [&](TournamentRecord& t) { t.state = State::Cancelled; t.players.push_back({annId, "Ann", 0, true}); }, false, false, false, false},
    };
    for (const Case& c : cases) {
        TournamentRecord r = registering();
        c.make(r);
        page->onTournamentStatus(r);
        EXPECT_EQ(isEnabled(page->enter), c.enter) << c.what;
        EXPECT_EQ(isEnabled(page->leave), c.leave) << c.what;
        EXPECT_EQ(isEnabled(page->checkin), c.checkin) << c.what;
        EXPECT_EQ(isEnabled(page->join), c.join) << c.what;
    }
    int game = 0;
    page->record.games = {{3, GameStatus::Running, 1, 5, {annId}}, {4, GameStatus::Running, 2, 1, {1, annId}}};
    ASSERT_TRUE(page->findMyGame(annId, game));
    EXPECT_EQ(game, 4) << "the last one";
}

TEST_F(TournamentDetailsTest, CapacitySaturatesInsteadOfWrapping)
{
    const auto page = open(0);
    ASSERT_TRUE(page);
    struct Case {
        int perTeam, teams, rounds;
        int64_t capacity;
    };
    const int64_t most = std::numeric_limits<int64_t>::max();
    // Capacity is the team size times the teams per game raised to the number of rounds: 1 x 2 x 2
    // x 2 = 8. A negative round count works like 0 and leaves the team size, here 3. The powers of
    // 31 and 40 go past a 32-bit int, and what goes past 64 bits stays at the maximum. A zero
    // factor gives 0.
    for (const Case& c : {Case{1, 2, 3, 8}, Case{2, 2, 0, 2}, Case{3, 5, -1, 3}, Case{1, 2, 31, int64_t{1} << 31},
             Case{1, 2, 40, int64_t{1} << 40}, Case{1000, 1000, 100, most}, Case{7, 2, 2000000000, most},
             Case{5, 1, 2000000000, 5}, Case{0, 4, 3, 0}, Case{4, 0, 3, 0}}) {
        page->record.playersPerTeam = c.perTeam;
        page->record.teamsPerGame = c.teams;
        page->record.maxRounds = c.rounds;
        EXPECT_EQ(page->capacity(), c.capacity) << c.perTeam << " " << c.teams << " " << c.rounds;
    }
    // Two billion rounds of doubling: never full, so a player may enter.
    page->record.players.assign(3, TournamentPlayer{});
    page->record.playersPerTeam = 1;
    page->record.teamsPerGame = 2;
    page->record.maxRounds = 2000000000;
    EXPECT_FALSE(page->isFull());
}

TEST_F(TournamentDetailsTest, TheSelectorFollowsItsLevelsAndRebuildsThePrizes)
{
    const auto page = open(0);
    ASSERT_TRUE(page);
    PrizeSlotSelector& selector = *page->selector;
    // Reads the three tier buttons together, so one comparison shows both which tiers can be
    // chosen and which one is chosen now: the chosen tier's button is off.
    const auto states = [&] {
        return std::vector<bool>{isEnabled(selector.groups[0]), isEnabled(selector.groups[1]), isEnabled(selector.groups[2])};
    };
    selector.levels.resize(1);
    selector.chosenIndex = 0;
    selector.refresh();
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false})) << "one level";

    TournamentRecord r = registering();
    r.prizeTiers.resize(3);
    r.prizeTiers[0].minPlayers = 2;
    r.prizeTiers[1].minPlayers = 6;
    r.prizeTiers[2].minPlayers = 12;
    page->onTournamentStatus(r);
    // The button names count from 1 and the index from 0, so "group3" chooses index 2. The
    // selection rebuilds the prize text as well, which the bracket "> 11", one below the third
    // minimum of 12, confirms.
    selector.onCommand(0, "group3");
    EXPECT_EQ(selector.chosenIndex, 2);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false}));
    EXPECT_NE(page->prizes->text.find("[if player count is > 11]"), std::string::npos) << page->prizes->text;

    selector.levels.resize(1);
    selector.refresh();
    EXPECT_EQ(selector.chosenIndex, 2) << "a shorter list keeps the index";
    // One level is left and the index still points past it. The first button is on because its
    // tier exists and is not the chosen one; with index 0 and one level, at the start of the test,
    // it was off.
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));

    // Through the mouse: the page's own prize text follows.
    page->onTournamentStatus(registering());
    // The list of levels was cut by hand above. The statuses fill it from a record again, and the
    // second button can be clicked once its level is back.
    page->onTournamentStatus(r);
    ASSERT_TRUE(bench.click("selector/group2")) << bench.trace();
    EXPECT_EQ(selector.chosenIndex, 1);
    EXPECT_NE(page->prizes->text.find("[if player count: 6-11]"), std::string::npos) << page->prizes->text;
}

} // namespace

// Until a readable status arrives the page says it is loading, then that the tournament could not
// be read, and never draws the empty record as facts: no start of year -30, no "free" cost, no
// "1st: none", no button on, not even a prize level's. A readable status shows at last.
TEST_F(TournamentDetailsTest, APageWithoutAReadableStatusSaysSoAndOffersNothing)
{
    constexpr const char* loading = "Loading the tournament...";
    constexpr const char* unread = "The tournament could not be read";
    struct Case {
        const char* what;
        bool held;           // the subscription's reply is held back...
        float answerAfter;   // ...and sent after this many seconds (0: never)
        std::string pushed;  // a status pushed after the reply ("" none)
        const char* saidAt9s;
        const char* saidAt12s;
    };
    // A well-formed value that names the right tournament but lacks the other members, so it must
    // fail on being incomplete and not on its id.
    const std::string idOnly = wire::st({{"tournamentId", wire::i(42)}});
    const Case cases[] = {
        {"a reply after 8 s and no status", true, 8.0f, "", loading, unread},
        {"no reply: the call times out", true, 0.0f, "", loading, unread},
        {"an unreadable status", false, 0.0f, idOnly, unread, unread},
        {"an id as a text", false, 0.0f, wire::st({{"tournamentId", wire::s("42")}}), unread, unread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the page opens, because opening sends the subscription at once.
        holdSubscription = c.held;
        const size_t subscriptions = requests("SubscribeToTournament");
        const auto page = open(42);
        ASSERT_TRUE(page);
        // The push below must follow the subscription, as it would from a real server, so the test
        // first waits until the request has arrived.
        ASSERT_TRUE(bench.stepUntil([&] { return requests("SubscribeToTournament") > subscriptions; }));
        if (!c.pushed.empty())
            bench.server()->pushValue("TournamentStatus", c.pushed);
        // Used at both points in time, so the change from loading to unreadable may alter the
        // sentence and nothing else on the page.
        auto checkNothingOffered = [&](const char* said) {
            EXPECT_EQ(page->status->text, said);
            EXPECT_EQ(page->details->text, "");
            EXPECT_EQ(page->prizes->text, "");
            EXPECT_FALSE(page->timer->show);
            for (const auto& button : {page->enter, page->leave, page->checkin, page->join})
                EXPECT_FALSE(isEnabled(button)) << button->name;
            for (const auto& group : page->selector->groups)
                EXPECT_FALSE(isEnabled(group)) << group->name;
        };
        for (float second = 0.0f; second < 9.0f; second += 0.5f) {
            bench.step(1, 0.5f);
            // Each step advances half a second. For an answer after 8 seconds the condition first
            // holds with second at 7.5, when 7.5 + 0.5 have passed. Taking the id out with
            // exchange leaves 0, so the remaining steps do not send the reply again.
            if (c.held && c.answerAfter > 0.0f && second + 0.5f >= c.answerAfter && heldSubscription != 0) {
                const int reqid = heldSubscription.exchange(0);
                bench.server()->post([reqid](GameSession& session) { session.respondValue(reqid, roomOfTheTournament); });
            }
        }
        if (!c.pushed.empty()) {
            ASSERT_TRUE(bench.stepUntil([&] { return page->status->text == unread; })) << bench.trace();
        }
        checkNothingOffered(c.saidAt9s);
        // A click on a prize level's button draws nothing from the empty record either.
        bench.click("tournamentDetails/selector/group1");
        // Three steps of one second bring the clock from 9 to 12 seconds, and the short frames
        // after them let the texts be redrawn.
        bench.step(3, 1.0f);
        bench.step(4);
        checkNothingOffered(c.saidAt12s);

        // A readable status shows the tournament at last, whatever came before.
        TournamentRecord r = registering();
        deliver(*page, r);
        EXPECT_EQ(page->status->text, "You are not entered in this tournament - press Enter Tournament to join!");
        EXPECT_NE(page->details->text.find("Name: Spring Cup"), std::string::npos) << page->details->text;
        EXPECT_TRUE(isEnabled(page->enter));
        // Closes this case's page, so that the next one opens its own with no status received. A
        // subscription id still held is dropped as well, since it belongs to a call of this page.
        page->popRequested = true;
        bench.step(3);
        heldSubscription = 0;
    }
}

// A status of a type this client does not know is still the tournament: shown, with the default
// type, never dropped.
TEST_F(TournamentDetailsTest, AStatusOfAnUnknownTypeIsShown)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    Members members = statusMembers(registering());
    for (auto& member : members)
        if (member.first == "type")
            member.second = wire::s("3v3Draft");
    bench.server()->pushValue("TournamentStatus", wire::st(members));
    // Waits for the id and not with deliver: no record of this client matches the pushed type, so
    // a comparison of whole records has nothing to compare with.
    ASSERT_TRUE(bench.stepUntil([&] { return page->record.tournamentId == 42; })) << bench.trace();
    EXPECT_EQ(page->record.type, TournamentType::Ffa);
    EXPECT_NE(page->details->text.find("Name: Spring Cup"), std::string::npos);
    EXPECT_TRUE(isEnabled(page->enter));
}

// The buttons that pick a prize tier by player count are not named like the tournament's prize
// level, which the prize text names beside them.
TEST_F(TournamentDetailsTest, TheTierButtonsAreNamedApartFromThePrizeLevel)
{
    const auto page = open(42);
    ASSERT_TRUE(page);
    TournamentRecord r = registering();
    r.prizeCode = "T-LEVEL3";
    deliver(*page, r);
    // A starts-with test again: the cost comes first, then the level's name taken from the code
    // T-LEVEL3. The captions checked below must not use that wording for the tiers.
    EXPECT_EQ(page->prizes->text.rfind("Cost: 150 points and 2 packs\nPrize Level 3", 0), 0u) << page->prizes->text;
    std::vector<std::string> captions;
    for (const auto& group : page->selector->groups) {
        const auto button = std::dynamic_pointer_cast<TextWindowButton>(group);
        ASSERT_TRUE(button);
        captions.push_back(button->getText());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Tier 1", "Tier 2", "Tier 3"}));
}
