// The paid and irreversible calls of the menus (entering, withdrawing from and checking in to a
// tournament, buying and opening packs, saving a deck, taking a sit-and-go seat, asking for a
// pay-to-play match) driven from the home screen on the screen bench, with the loopback server
// holding each reply: every way back to the call's button (its page closed and opened again,
// reached from another page, rebuilt by a push) finds it under way, said on its page, and exactly
// one call reaches the server; after the answer the call is offered again. Then replies that come
// after their page closed: a refusal or a call never answered names what failed. Then replies out
// of the order sent: each acts on its own call. Calls that undo one another: while one is out the
// others are off. An opened pack's cards reach the screen the player sees.
#include "HomeScreens.h"
#include "app/ConnectionManager.h"
#include "app/LostAnswers.h"
#include "app/PaidCalls.h"
#include "app/screens/BuyPacksDlg.h"
#include "app/screens/DeckManager.h"
#include "app/screens/OpenedPack.h"
#include "app/screens/PlayOnline.h"
#include "app/screens/Sitngo.h"
#include "app/screens/SitngoEntryDlg.h"
#include "app/screens/TournamentDetails.h"
#include "app/screens/TournamentWire.h"
#include "app/screens/Tournaments.h"
#include "tessera/FaultResponse.h"
#include "ui/ButtonControl.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

constexpr int springCup = 42;
constexpr int quickFfa = 5;

TournamentSummary summary(int id, const std::string& name, bool sitngo)
{
    TournamentSummary t;
    t.tournamentId = id;
    t.name = name;
    t.sitngo = sitngo;
    t.start = 1615007160;
    t.teamsPerGame = 2;
    t.maxRounds = 3;
    t.playersPerTeam = 1;
    t.playersEntered = 3;
    t.sitngoCount = sitngo ? 8 : 0;
    t.pointCost = 100;
    return t;
}

// Shown and not disabled, whichever kind of button it is.
bool usable(const std::shared_ptr<Window>& button)
{
    if (!button || !button->isShownInTree())
        return false;
    if (const auto typed = std::dynamic_pointer_cast<WindowButton>(button))
        return typed->getState() != WindowButtonState::disabled;
    const auto plain = std::dynamic_pointer_cast<ButtonControl>(button);
    return plain && plain->enabled;
}

// The text of a page's line, whichever kind of text it is; "" without one.
std::string paidLineText(const std::shared_ptr<Window>& line)
{
    if (const auto plain = std::dynamic_pointer_cast<TextControlDr>(line))
        return plain->text;
    if (const auto fitted = std::dynamic_pointer_cast<TextControl>(line))
        return fitted->text;
    return {};
}

class PaidCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.start(false)) << home.bench.failure() << "\n" << home.bench.trace();
        for (const char* method : {"EnterTournament", "LeaveTournament", "TournamentCheckIn", "Buy", "OpenPack",
                 "SetPlayerDeck", "SubscribeToSitngo", "BattleMatchReq"})
            home.setReply(method, [this](GameSession& session, const GameRequest& request) { hold(session, request); });
        home.setReply("PushPlayerInventory", [](GameSession& session, const GameRequest& request) {
            session.respondValue(request.reqid, 0);
            session.pushValue("PlayerInventory", inventoryPush({{"basic", 2}}, 1000));
        });
        home.setReply("SubscribeToTournamentsList", [](GameSession& session, const GameRequest& request) {
            session.respondWith(request.reqid, wire::arr({}));
            session.pushValue("TournamentsList",
                listValue({summary(springCup, "Spring Cup", false), summary(quickFfa, "Quick Ffa", true)}));
        });
        home.setReply("SubscribeToTournament", [this](GameSession& session, const GameRequest& request) {
            session.respondValue(request.reqid, 321);
            session.pushValue("TournamentStatus", statusValue(status()));
        });
        screen = home.push<Home2>(Home2::definitionName);
        ASSERT_TRUE(screen) << home.bench.trace();
        ASSERT_TRUE(home.bench.stepUntil([] { return SessionRecords::instance()->inventory.points == 1000; }))
            << home.bench.trace();
    }
    void TearDown() override { home.bench.stop(); }

    // The reply is held back until the test sends it.
    void hold(GameSession&, const GameRequest& request)
    {
        std::lock_guard lock(mutex_);
        held_.push_back(request.reqid);
    }
    // Every held reply sent: refused or answered.
    void release(bool refused)
    {
        std::vector<int> reqids;
        {
            std::lock_guard lock(mutex_);
            reqids.swap(held_);
        }
        std::erase(reqids, 0);
        for (const int reqid : reqids)
            home.bench.server()->post([reqid, refused](GameSession& session) {
                if (refused)
                    session.fault(reqid, 9, "refused by the server");
                else
                    session.respondValue(reqid, 0);
            });
    }
    // One held reply sent as the value, by its place among those held; the others stay held.
    void answerHeldWith(size_t at, const std::string& value)
    {
        const int reqid = takeHeld(at);
        ASSERT_NE(reqid, 0);
        home.bench.server()->post([reqid, value](GameSession& session) { session.respondWith(reqid, value); });
    }
    // The request id held at the place, no longer held; 0 when none is.
    int takeHeld(size_t at)
    {
        std::lock_guard lock(mutex_);
        if (at >= held_.size())
            return 0;
        return std::exchange(held_[at], 0);
    }
    size_t heldCount()
    {
        std::lock_guard lock(mutex_);
        return held_.size();
    }
    // One held reply sent, by its place among those held; the others stay held.
    void answerHeld(size_t at, bool refused)
    {
        const int reqid = takeHeld(at);
        ASSERT_NE(reqid, 0);
        home.bench.server()->post([reqid, refused](GameSession& session) {
            if (refused)
                session.fault(reqid, 9, "refused by the server");
            else
                session.respondValue(reqid, 0);
        });
    }

    // Spring Cup, registering, with or without the bench's player; renamed by a later status.
    TournamentRecord status()
    {
        // Far ahead, no check-in window; or soon, within it.
        TournamentRecord r = registeringSpringCup(checkInOpen ? startsSoon.load() : 4102444800);
        if (renamed)
            r.name = "Spring Cup, renamed";
        if (entered)
            r.players.push_back({500, "Ann", 0, false});
        return r;
    }

    bool clickStep(const std::string& path, int frames = 3)
    {
        const bool clicked = home.bench.click(path);
        home.bench.step(frames);
        return clicked;
    }
    // The server's records as the call's row wants them, back at the home page, then the call's
    // page reached as the player reaches it.
    template <class Call>
    void reachFromHome(const Call& call)
    {
        entered = call.entered;
        renamed = false;
        checkInOpen = call.checkIn;
        startsSoon = platform::Platform::instance().clock().wallClock().seconds - home.bench.app().serverTimeOffset + 1000;
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_NO_FATAL_FAILURE(call.reach());
    }
    // Every dialog on screen closed, and every page over the home screen popped.
    void backHome()
    {
        for (int i = 0; i < 10; ++i) {
            for (const auto& window : WindowManager::instance()->root()->getChildren())
                if (window->layer == WindowLayer::dialog && window->show)
                    window->close();
            const auto& pages = MenuStack::instance()->pages();
            if (!pages.empty() && pages.back() != screen)
                pages.back()->popRequested = true;
            home.bench.step(3);
        }
        ASSERT_EQ(home.top(), screen);
    }
    std::string messageShown() const { return home.messageShown(); }

    // The tournaments page of the home screen, with the pushed rows.
    void showTournaments()
    {
        ASSERT_TRUE(clickStep("home/menu/tournamentsBtn"));
        ASSERT_TRUE(home.bench.stepUntil([&] { return screen->tournaments->shown.size() == 2; })) << home.bench.trace();
    }
    // Clicks the row of the tournament on the tournaments page.
    bool clickRow(int tournamentId)
    {
        const std::vector<TournamentSummary>& shown = screen->tournaments->shown;
        const auto at = std::find_if(shown.begin(), shown.end(),
            [&](const TournamentSummary& t) { return t.tournamentId == tournamentId; });
        std::shared_ptr<Window> row;
        if (at == shown.end() || !screen->tournaments->list ||
            !screen->tournaments->list->findChild(std::to_string(at - shown.begin()), row))
            return false;
        const bool clicked = home.bench.click(row);
        home.bench.step(3);
        return clicked;
    }
    std::shared_ptr<TournamentDetails> details() const
    {
        return std::dynamic_pointer_cast<TournamentDetails>(home.top());
    }
    // The tournament page opened from its row, its status read.
    void openSpringCup()
    {
        ASSERT_NO_FATAL_FAILURE(showTournaments());
        ASSERT_TRUE(clickRow(springCup));
        ASSERT_TRUE(home.bench.stepUntil([&] { return details() && details()->awaited.isRead(); })) << home.bench.trace();
        home.bench.step(3);
    }
    std::shared_ptr<BuyPacksDlg> store() const
    {
        const auto shown = home.bench.shown<BuyPacksDlg>();
        return shown.empty() ? nullptr : shown.back();
    }
    std::shared_ptr<DeckManager> decks() const
    {
        const auto shown = home.bench.shown<DeckManager>();
        return shown.empty() ? nullptr : shown.back();
    }
    std::shared_ptr<Window> deckSave() const
    {
        std::shared_ptr<Window> save;
        if (const auto manager = decks(); manager && manager->deckBuilder)
            manager->deckBuilder->findDescendant("save", save);
        return save;
    }
    // The sit-and-go's row clicked: true when the entry is offered (its dialog opened, then
    // cancelled here), false when the player is told it is under way.
    bool sitngoOffered()
    {
        if (!clickRow(quickFfa))
            return false;
        if (const auto dialogs = home.bench.shown<SitngoEntryDlg>(); !dialogs.empty()) {
            clickStep("sitngoEntryDlg/cancel");
            return true;
        }
        EXPECT_EQ(messageShown(), "Entering Quick Ffa is under way.");
        home.closeMessages();
        return false;
    }

    struct PaidCall;
    // The table of the menus' paid calls.
    std::vector<PaidCall> paidCalls();
    // The call reached from home, offered, and sent once, its reply held by the server; before is
    // how many of its method the server had received until then.
    void sendHeld(const PaidCall& call, size_t& before);
    // The table's calls of these methods, each with the connection lost and renewed, then refused.
    void offWhileTheConnectionIsDown(const std::set<std::string>& acts);
    // The table's calls of these methods, each written and its answer lost, the server having taken
    // it or not.
    void lostAnswersSettledByTheServer(const std::set<std::string>& acts);
    // Held replies that are never to be sent: their calls time out.
    void neverAnswer()
    {
        std::lock_guard lock(mutex_);
        held_.clear();
    }

    // The line of a page on top (its title), or of a child of the home screen.
    std::shared_ptr<Window> titleOf(const std::shared_ptr<Window>& page) const
    {
        std::shared_ptr<Window> title;
        if (page)
            page->findChild("title", title);
        return title;
    }
    std::shared_ptr<OpenedPack> packs() const
    {
        const auto shown = home.bench.shown<OpenedPack>();
        return shown.empty() ? nullptr : shown.back();
    }
    std::shared_ptr<Window> payToPlayButton() const { return playOnlineButton("payToPlayBtn"); }
    std::shared_ptr<Window> playOnlineButton(const std::string& name) const
    {
        std::shared_ptr<Window> button;
        if (screen->playOnline)
            screen->playOnline->findDescendant(name, button);
        return button;
    }
    // The online page from the home menu, with its selection shown.
    void showPlayOnline()
    {
        ASSERT_TRUE(clickStep("home/menu/playOnlineBtn"));
        ASSERT_TRUE(home.bench.stepUntil([&] { return screen->playOnline && screen->playOnline->isShownInTree(); }));
    }

    HomeScreenBench home;
    std::shared_ptr<Home2> screen;
    std::atomic<bool> entered{false};
    // The tournament starts within the check-in window.
    std::atomic<bool> checkInOpen{false};
    std::atomic<int64_t> startsSoon{0};
    // The status the server sends names the tournament anew.
    std::atomic<bool> renamed{false};
    // The server's records of the player, as a renewed login and the inventory give them.
    std::mutex recordsMutex;
    std::vector<TournamentRecord> mine;
    std::atomic<int> basicPacks{2};

private:
    std::mutex mutex_;
    std::vector<int> held_;
};

// One paid call: how the player reaches its button from the home screen and sends it, how he
// reaches it by another page, a push that rebuilds its page, and whether the call is offered.
struct PaidCallsTest::PaidCall {
    const char* method;
    bool entered;
    std::function<void()> reach;
    std::function<void()> send;
    std::function<void()> reachFromElsewhere;
    std::function<void()> push;
    std::function<bool()> offered;
    // The page's line that says the call is under way, and how it names the call; none for a
    // call said by a box when its row is chosen.
    std::function<std::shared_ptr<Window>()> line = nullptr;
    std::string what = {};
    bool checkIn = false;
};

std::vector<PaidCallsTest::PaidCall> PaidCallsTest::paidCalls()
{
    const auto tournamentCall = [this](const char* method, const char* button, bool inIt, const char* what) {
        const std::string path = std::string("tournamentDetails/") + button;
        return PaidCall{method, inIt, [this] { openSpringCup(); },
            [this, path] {
                clickStep(path);
                if (!home.bench.messageDialogs().empty())
                    clickStep("okCancelMessageDialog/ok");
            },
            [this] {
                ASSERT_TRUE(clickStep("home/menu/newsBtn"));
                openSpringCup();
            },
            [this] {
                renamed = true;
                home.bench.server()->pushValue("TournamentStatus", statusValue(status()));
                ASSERT_TRUE(home.bench.stepUntil([&] { return details() && details()->record.name == status().name; }));
                home.bench.step(3);
            },
            [this, button] {
                const auto page = details();
                if (!page)
                    return false;
                const std::string name = button;
                return usable(name == "enter" ? page->enter : name == "leave" ? page->leave : page->checkin);
            },
            [this]() -> std::shared_ptr<Window> {
                const auto page = details();
                return page ? page->status : nullptr;
            },
            what, std::string(button) == "checkin"};
    };
    const auto openStore = [this](const char* from, const char* opener) {
        if (from) {
            ASSERT_TRUE(clickStep(from));
        }
        ASSERT_TRUE(clickStep(opener));
        ASSERT_TRUE(store());
        ASSERT_TRUE(clickStep("buyPacks/inc1"));
    };
    const auto openDecks = [this](const char* from, const char* opener) {
        if (from) {
            ASSERT_TRUE(clickStep(from));
        }
        ASSERT_TRUE(clickStep(opener));
        ASSERT_TRUE(clickStep("deckManager/deckSlot0/select"));
    };
    const auto pushInventory = [this] {
        home.bench.server()->pushValue("PlayerInventory", inventoryPush({{"basic", 2}}, 900));
        ASSERT_TRUE(home.bench.stepUntil([] { return SessionRecords::instance()->inventory.points == 900; }));
        home.bench.step(3);
    };
    const auto openPacks = [this](const char* from, const char* opener) {
        if (from) {
            ASSERT_TRUE(clickStep(from));
        }
        ASSERT_TRUE(clickStep(opener));
        ASSERT_TRUE(packs());
    };
    return {
        tournamentCall("EnterTournament", "enter", false, "Entering Spring Cup"),
        tournamentCall("LeaveTournament", "leave", true, "Withdrawing from Spring Cup"),
        tournamentCall("TournamentCheckIn", "checkin", true, "Checking in to Spring Cup"),
        {"Buy", false, [openStore] { openStore(nullptr, "home/buyPacksBtn"); }, [this] { clickStep("buyPacks/buy"); },
            [openStore] { openStore("home/packsBtn", "openedPack/getMorePacks"); }, pushInventory,
            [this] { return store() && usable(store()->buy); }, [this] { return titleOf(store()); }, "Buying packs"},
        {"OpenPack", false, [openPacks] { openPacks(nullptr, "home/packsBtn"); },
            [this] { clickStep("openedPack/openBasicPack"); },
            [openPacks] { openPacks("home/decksBtn", "deckManager/openPack"); }, pushInventory,
            [this] { return packs() && usable(packs()->openBasicPack); }, [this] { return titleOf(packs()); },
            "Opening a basic pack"},
        {"SetPlayerDeck", false, [openDecks] { openDecks(nullptr, "home/decksBtn"); },
            [this] { clickStep("deckManager/deckBuilder/save"); },
            [openDecks] { openDecks("home/cardsBtn", "cardsPage/editDecks"); }, pushInventory,
            [this] { return usable(deckSave()); },
            [this]() -> std::shared_ptr<Window> {
                const auto manager = decks();
                return manager && manager->deckBuilder ? titleOf(manager->deckBuilder) : nullptr;
            },
            "Saving deck \"One\""},
        // Its way back from another page: the home screen's page switch cancels the search, whose
        // confirmation shows the selection again while the request's reply is still out.
        {"BattleMatchReq", false, [this] { showPlayOnline(); }, [this] { clickStep("playOnline/playSelection/payToPlayBtn"); },
            [this] {
                const size_t cancels = home.requests("CancelBattleMatch");
                ASSERT_TRUE(clickStep("home/menu/newsBtn"));
                home.requested("CancelBattleMatch", cancels + 1);
                home.bench.step(5);
                showPlayOnline();
            },
            pushInventory, [this] { return usable(payToPlayButton()); },
            [this] { return titleOf(screen->playOnline); }, "Requesting a pay-to-play match"},
        {"SubscribeToSitngo", false, [this] { showTournaments(); },
            [this] {
                // The row, and its entry confirmed when it is offered.
                if (clickRow(quickFfa) && !home.bench.shown<SitngoEntryDlg>().empty())
                    clickStep("sitngoEntryDlg/ok");
                home.closeMessages();
            },
            [this] {
                ASSERT_TRUE(clickStep("home/menu/newsBtn"));
                showTournaments();
            },
            [this] {
                home.bench.server()->pushValue("TournamentsList",
                    listValue({summary(springCup, "Spring Cup", false), summary(quickFfa, "Quick Ffa", true)}));
                home.bench.step(5);
            },
            [this] { return sitngoOffered(); }},
    };
}

} // namespace

void PaidCallsTest::sendHeld(const PaidCall& call, size_t& before)
{
    ASSERT_NO_FATAL_FAILURE(reachFromHome(call));
    ASSERT_TRUE(call.offered()) << "offered before it is sent\n" << home.bench.trace();
    before = home.requests(call.method);
    ASSERT_NO_FATAL_FAILURE(call.send());
    ASSERT_TRUE(home.requested(call.method, before + 1)) << home.bench.trace();
    ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 1; }));
}

// Each call sent once with its reply held, then every way back to its button: closed and opened
// again, reached from another page, its page rebuilt by a push. Each finds the call under way and
// sends nothing; the refusal, when it comes, offers the call again.
TEST_F(PaidCallsTest, EveryWayBackToAPaidButtonFindsItsCallUnderWayAndOneCallGoes)
{
    for (const PaidCall& call : paidCalls()) {
        SCOPED_TRACE(call.method);
        size_t before = 0;
        ASSERT_NO_FATAL_FAILURE(sendHeld(call, before));

        const std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"closed and opened again", [&] { backHome(); call.reach(); }},
            {"reached from another page", [&] { backHome(); call.reachFromElsewhere(); }},
            {"its page rebuilt by a push", [&] { call.push(); }},
        };
        for (const auto& [way, goBack] : ways) {
            SCOPED_TRACE(way);
            ASSERT_NO_FATAL_FAILURE(goBack());
            EXPECT_FALSE(call.offered()) << "offered while its call is out";
            if (call.line) {
                // The page says why its button is off, naming the call as it stands now.
                const std::string said = paidLineText(call.line());
                EXPECT_TRUE(said.starts_with(call.what) && said.ends_with(" is under way.")) << said;
            }
            call.send();
            home.bench.step(10);
            EXPECT_EQ(home.requests(call.method), before + 1) << "a second call reached the server";
        }

        // The refusal ends the flight: the call is offered again, wherever the player is.
        release(true);
        home.bench.step(20);
        home.closeMessages();
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_NO_FATAL_FAILURE(call.reach());
        EXPECT_TRUE(call.offered()) << "not offered again after the refusal";
        if (call.line) {
            EXPECT_FALSE(paidLineText(call.line()).ends_with(" is under way.")) << paidLineText(call.line());
        }
    }
}

// A refusal that comes after its page closed, and a call never answered: the box over the page
// then open names the call, failed or its answer lost; a lost one is then settled by the renewed
// login's list of the player's tournaments (none here). Leaving is said as entering is.
TEST_F(PaidCallsTest, AFailureAfterItsPageClosedNamesWhatFailed)
{
    struct Case {
        const char* button;
        bool entered;
        bool answered; // refused by the server, or never answered (the call's time-out)
        const char* message;
        // What the server's word is said to be, for a lost answer.
        const char* settled = nullptr;
    };
    const char* const lostEntry = "Entering Spring Cup: the answer did not come. The game will ask the server what happened.";
    const char* const lostLeave =
        "Withdrawing from Spring Cup: the answer did not come. The game will ask the server what happened.";
    const char* const lostCheckIn =
        "Checking in to Spring Cup: the answer did not come. The game will ask the server what happened.";
    for (const Case& c : {Case{"enter", false, true, "Entering Spring Cup failed: refused by the server"},
             Case{"enter", false, false, lostEntry, "Entering Spring Cup: the server did not take it. You may try again."},
             Case{"leave", true, true, "Withdrawing from Spring Cup failed: refused by the server"},
             Case{"leave", true, false, lostLeave, "Withdrawing from Spring Cup: the server took it."},
             Case{"checkin", true, true, "Checking in to Spring Cup failed: refused by the server"},
             Case{"checkin", true, false, lostCheckIn,
                 "Checking in to Spring Cup: the server did not take it. You may try again."}}) {
        SCOPED_TRACE(c.message);
        entered = c.entered;
        checkInOpen = std::string(c.button) == "checkin";
        startsSoon = platform::Platform::instance().clock().wallClock().seconds - home.bench.app().serverTimeOffset + 1000;
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_NO_FATAL_FAILURE(openSpringCup());
        ASSERT_TRUE(clickStep(std::string("tournamentDetails/") + c.button));
        // Entering and leaving ask first; checking in does not.
        if (!home.bench.messageDialogs().empty()) {
            ASSERT_TRUE(clickStep("okCancelMessageDialog/ok"));
        }
        ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 1; })) << home.bench.trace();
        // Back to the home screen's news page.
        ASSERT_TRUE(clickStep("tournamentDetails/back"));
        ASSERT_TRUE(clickStep("home/menu/newsBtn"));
        ASSERT_EQ(home.top(), screen);
        EXPECT_TRUE(messageShown().empty());
        if (c.answered) {
            release(true);
        } else {
            neverAnswer();
        }
        ASSERT_TRUE(home.bench.stepUntil([&] { return !messageShown().empty(); }, 200, 0.25f)) << home.bench.trace();
        EXPECT_EQ(messageShown(), c.message);
        EXPECT_EQ(home.bench.messageDialogs().size(), 1u);
        if (c.settled) {
            ASSERT_TRUE(home.bench.stepUntil([&] { return messageShown() == c.settled; }, 400, 0.25f))
                << messageShown() << "\n" << home.bench.trace();
            ASSERT_TRUE(home.bench.stepUntil([&] { return home.bench.connection().state == ConnectionState::connected; }, 400, 0.25f));
        }
        home.closeMessages();
    }
}

// Two slots saved, the first save's reply held back so that the second's comes first: each answer
// takes back, or keeps, its own slot's deck, never that of the save sent before it.
TEST_F(PaidCallsTest, EachSaveAnswerActsOnItsOwnSlotWhateverTheOrderOfTheReplies)
{
    // The server's inventory is not pushed after a refusal here: the slots show what the answers did.
    home.setReply("PushPlayerInventory", [](GameSession& session, const GameRequest& request) {
        session.respondValue(request.reqid, 0);
    });
    struct Case {
        const char* what;
        bool firstRefused;
        bool secondRefused;
        // The player closes the first box said before the next answer comes.
        bool closedBetween;
    };
    for (const Case& c : {Case{"the second refused while the first is out, then the first taken", false, true, true},
             Case{"the second taken while the first is out, then the first refused", true, false, true},
             Case{"both refused, the second first", true, true, true},
             Case{"both refused, the second's box still up when the first's comes", true, true, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(backHome());
        home.bench.server()->pushValue("PlayerInventory", inventoryPush({{"basic", 2}}, 1000));
        ASSERT_TRUE(home.bench.stepUntil([] {
            const auto& decks = SessionRecords::instance()->inventory.decks;
            return decks.size() == 3 && decks[0].name == "One" && decks[1].name == "Empty";
        }));
        ASSERT_TRUE(clickStep("home/decksBtn"));
        ASSERT_TRUE(decks());
        const auto save = [&](int slot, const std::string& added) {
            ASSERT_TRUE(clickStep("deckManager/deckSlot" + std::to_string(slot) + "/select"));
            ASSERT_TRUE(clickStep("deckManager/deckBuilder/deckName"));
            home.bench.type(added);
            ASSERT_TRUE(clickStep("deckManager/deckBuilder/save"));
        };
        const size_t before = home.requests("SetPlayerDeck");
        ASSERT_NO_FATAL_FAILURE(save(0, " A"));
        ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 1; })) << home.bench.trace();
        ASSERT_NO_FATAL_FAILURE(save(1, " B"));
        ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 2; })) << home.bench.trace();
        ASSERT_EQ(home.requests("SetPlayerDeck"), before + 2) << "two slots, two saves";

        const auto names = [] {
            const auto& decks = SessionRecords::instance()->inventory.decks;
            return std::pair{decks.at(0).name, decks.at(1).name};
        };
        answerHeld(1, c.secondRefused);
        ASSERT_TRUE(home.bench.stepUntil([&] { return !c.secondRefused || !messageShown().empty(); }));
        home.bench.step(10);
        EXPECT_EQ(names(), (std::pair<std::string, std::string>{"One A", c.secondRefused ? "Empty" : "Empty B"}))
            << "the second answer acts on the second slot alone";
        if (c.closedBetween)
            home.closeMessages();

        answerHeld(0, c.firstRefused);
        ASSERT_TRUE(home.bench.stepUntil(
            [&] { return !c.firstRefused || messageShown().find("\"One A\"") != std::string::npos; }));
        home.bench.step(10);
        EXPECT_EQ(names(), (std::pair<std::string, std::string>{
                               c.firstRefused ? "One" : "One A", c.secondRefused ? "Empty" : "Empty B"}));
        if (c.firstRefused) {
            // Each deck by its name; failures that come while the box is up are added to it.
            const std::string second = c.closedBetween ? "" : "Saving deck \"Empty B\" failed: refused by the server\n";
            EXPECT_EQ(messageShown(), second + "Saving deck \"One A\" failed: refused by the server");
            EXPECT_EQ(home.bench.messageDialogs().size(), 1u);
        }
        home.closeMessages();
        neverAnswer();
    }
}

// A pack opening refused after its screen was closed: the box over the home screen says so; on the
// screen itself the buttons come back on and nothing is said.
TEST_F(PaidCallsTest, APackOpeningRefusedAfterItsScreenClosedIsSaid)
{
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "screen closed" : "screen open");
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_TRUE(clickStep("home/packsBtn"));
        ASSERT_TRUE(packs());
        ASSERT_TRUE(clickStep("openedPack/openBasicPack"));
        ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 1; })) << home.bench.trace();
        if (closed) {
            ASSERT_NO_FATAL_FAILURE(backHome());
        }
        release(true);
        if (closed) {
            ASSERT_TRUE(home.bench.stepUntil([&] { return !messageShown().empty(); })) << home.bench.trace();
            EXPECT_EQ(messageShown(), "Opening a pack failed: refused by the server");
        } else {
            ASSERT_TRUE(home.bench.stepUntil([&] { return usable(packs()->openBasicPack); }));
            EXPECT_TRUE(messageShown().empty());
        }
        home.closeMessages();
    }
}

// Calls that undo or contradict one another share one flight. While one is out, reached again the
// way the player comes back (Back and the same tournament; another page, which cancels the
// search, and PLAY ONLINE again), every button of the others is off, the page names the call that
// is out, and a click on another sends nothing.
TEST_F(PaidCallsTest, WhileACallIsOutTheCallsThatUndoOrContradictItAreOffAndSendNothing)
{
    struct Other {
        std::string button;
        const char* method;
        std::function<std::shared_ptr<Window>()> find;
        std::function<void()> click;
    };
    const auto tournamentButton = [this](const std::string& name) -> Other {
        return {name == "leave" ? "Leave" : "Check In", name == "leave" ? "LeaveTournament" : "TournamentCheckIn",
            [this, name]() -> std::shared_ptr<Window> {
                const auto page = details();
                return !page ? nullptr : name == "leave" ? page->leave : page->checkin;
            },
            [this, name] {
                clickStep("tournamentDetails/" + name);
                if (!home.bench.messageDialogs().empty())
                    clickStep("okCancelMessageDialog/ok");
            }};
    };
    const auto searchButton = [this](const std::string& name) -> Other {
        return {name, "BattleMatchReq", [this, name] { return playOnlineButton(name); },
            [this, name] { clickStep("playOnline/playSelection/" + name); }};
    };
    const auto tournamentLine = [this]() -> std::shared_ptr<Window> {
        const auto page = details();
        return page ? page->status : nullptr;
    };
    const auto searchLine = [this] { return titleOf(screen->playOnline); };
    const auto backToSpringCup = [this] {
        ASSERT_TRUE(clickStep("tournamentDetails/back"));
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_NO_FATAL_FAILURE(openSpringCup());
    };
    const auto elsewhereAndBack = [this] {
        const size_t cancels = home.requests("CancelBattleMatch");
        ASSERT_TRUE(clickStep("home/menu/newsBtn"));
        ASSERT_TRUE(home.requested("CancelBattleMatch", cancels + 1));
        home.bench.step(5);
        ASSERT_NO_FATAL_FAILURE(showPlayOnline());
    };
    struct Row {
        const char* out;
        const char* method;
        bool entered;
        std::function<void()> reach;
        Other sent;
        std::function<void()> comeBack;
        std::vector<Other> others;
        std::function<std::shared_ptr<Window>()> line;
        const char* said;
    };
    const std::vector<Row> rows = {
        {"withdrawing", "LeaveTournament", true, [this] { openSpringCup(); }, tournamentButton("leave"), backToSpringCup,
            {tournamentButton("checkin")}, tournamentLine, "Withdrawing from Spring Cup is under way."},
        {"checking in", "TournamentCheckIn", true, [this] { openSpringCup(); }, tournamentButton("checkin"),
            backToSpringCup, {tournamentButton("leave")}, tournamentLine, "Checking in to Spring Cup is under way."},
        {"a pay-to-play search", "BattleMatchReq", false, [this] { showPlayOnline(); }, searchButton("payToPlayBtn"),
            elsewhereAndBack, {searchButton("freeToPlayBtn"), searchButton("coopBtn")}, searchLine,
            "Requesting a pay-to-play match is under way."},
        {"a free search", "BattleMatchReq", false, [this] { showPlayOnline(); }, searchButton("freeToPlayBtn"),
            elsewhereAndBack, {searchButton("payToPlayBtn"), searchButton("coopBtn")}, searchLine,
            "Requesting a free match is under way."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("while ") + row.out + " is out");
        entered = row.entered;
        checkInOpen = true;
        startsSoon = platform::Platform::instance().clock().wallClock().seconds - home.bench.app().serverTimeOffset + 1000;
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_NO_FATAL_FAILURE(row.reach());
        for (const Other& other : row.others)
            if (other.button != "coopBtn") {
                EXPECT_TRUE(usable(other.find())) << other.button << " not offered before\n" << home.bench.trace();
            }
        const size_t before = home.requests(row.method);
        ASSERT_NO_FATAL_FAILURE(row.sent.click());
        ASSERT_TRUE(home.requested(row.method, before + 1)) << home.bench.trace();
        ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 1; }));

        ASSERT_NO_FATAL_FAILURE(row.comeBack());
        EXPECT_EQ(paidLineText(row.line()), row.said);
        EXPECT_FALSE(usable(row.sent.find())) << row.sent.button << " offered again";
        for (const Other& other : row.others) {
            SCOPED_TRACE(other.button);
            EXPECT_FALSE(usable(other.find())) << "offered while " << row.out << " is out";
            const size_t sentBefore = home.requests(other.method);
            ASSERT_NO_FATAL_FAILURE(other.click());
            home.bench.step(10);
            home.closeMessages();
            EXPECT_EQ(home.requests(other.method), sentBefore) << "a contradicting call reached the server";
        }
        EXPECT_EQ(home.requests(row.method), before + 1);

        release(true);
        home.bench.step(20);
        home.closeMessages();
    }
}

// A pack opened, then its screen closed and the pack screen opened again (or the player left on the
// home screen) while the opening is out: the reply's cards are shown where the player is, on the
// screen open now or on one opened for them. The player paid and sees what the pack held.
TEST_F(PaidCallsTest, AnOpenedPacksCardsAreShownWhereThePlayerIsAfterItsScreenWasClosed)
{
    const std::vector<std::string> eight = {
        "barrage", "triage", "warChest", "fieldMedic", "skyhook", "hireBlade", "overdrive", "sabotage"};
    std::vector<std::string> values;
    for (const std::string& code : eight)
        values.push_back(wire::s(code));
    for (const bool reopened : {true, false}) {
        SCOPED_TRACE(reopened ? "Close, then Packs" : "Close, the home screen left as it is");
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_TRUE(clickStep("home/packsBtn"));
        const auto first = packs();
        ASSERT_TRUE(first);
        ASSERT_TRUE(clickStep("openedPack/openBasicPack"));
        ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 1; })) << home.bench.trace();
        ASSERT_TRUE(clickStep("openedPack/close"));
        EXPECT_FALSE(first->isShownInTree());
        std::shared_ptr<OpenedPack> again;
        if (reopened) {
            ASSERT_TRUE(clickStep("home/packsBtn"));
            again = packs();
            ASSERT_TRUE(again && again != first);
            EXPECT_EQ(paidLineText(titleOf(again)), "Opening a basic pack is under way.");
            EXPECT_FALSE(usable(again->openBasicPack));
            EXPECT_FALSE(usable(again->openIntroPack));
        } else {
            EXPECT_FALSE(packs());
        }

        answerHeldWith(0, wire::arr(values));
        ASSERT_TRUE(home.bench.stepUntil([&] {
            const auto seen = packs();
            return seen && seen->card7 && seen->card7->show;
        })) << home.bench.trace();
        home.bench.step(30);
        const auto seen = packs();
        if (reopened) {
            EXPECT_EQ(seen, again) << "the cards went to another screen than the one open";
        }
        EXPECT_EQ(home.bench.shown<OpenedPack>().size(), 1u);
        for (const auto& card : seen->cards())
            EXPECT_TRUE(card && card->show && card->isShownInTree());
        EXPECT_EQ(seen->card0->nameText->text, "BARRAGE");
        EXPECT_EQ(seen->card7->nameText->text, "SABOTAGE");
        EXPECT_EQ(paidLineText(titleOf(seen)), "Open a pack");
        EXPECT_TRUE(messageShown().empty()) << messageShown();
        neverAnswer();
    }
}

// Entering confirmed while the connection is down, lost or closed by the client: the call is
// refused at once and said by name, nothing stays under way, and the next connection (the same
// player's renewed login, or another player's) hears the login first and never the entry.
TEST_F(PaidCallsTest, APaidCallMadeWhileTheConnectionIsDownIsRefusedAtOnceAndNeverGoesOutLater)
{
    const std::shared_ptr<TesseraConductor> conductor = home.bench.app().conductor;
    struct Way {
        const char* what;
        std::function<void()> end;
        // The next login, and the player it is for.
        std::function<void()> next;
        const char* player;
    };
    const std::vector<Way> ways = {
        {"lost",
            [&] { home.bench.server()->post([](GameSession& session) { session.drop(); }); },
            [] {}, "Ann"},
        {"closed, another player logging in next", [&] { conductor->close(); },
            [&] {
                ScreenBench::session().username = "bob";
                ASSERT_TRUE(conductor->connect(false));
                ASSERT_TRUE(home.bench.stepUntil([&] { return conductor->state == TesseraConductor::stateConnected; }));
                conductor->send(std::make_shared<LoginRpc>(std::make_shared<BenchLoginReceiver>(home.bench.app().myGames),
                                    "bob", ScreenBench::session().password, Application::clientBuildNumber, false),
                    false);
            },
            "bob"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        entered = false;
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_NO_FATAL_FAILURE(openSpringCup());
        ASSERT_TRUE(clickStep("tournamentDetails/enter"));
        ASSERT_FALSE(home.bench.messageDialogs().empty()) << "entering asks first";
        const size_t entries = home.requests("EnterTournament");
        const int connections = home.bench.server()->accepted();

        way.end();
        ASSERT_TRUE(home.bench.stepUntil([&] { return conductor->state == TesseraConductor::stateDisconnected; }));
        ASSERT_TRUE(clickStep("okCancelMessageDialog/ok"));
        EXPECT_EQ(messageShown(), "Entering Spring Cup failed: not connected to the server");
        EXPECT_TRUE(conductor->callsInFlight.empty()) << "held with no connection to answer it";
        EXPECT_FALSE(paidLineText(details() ? details()->status : nullptr).ends_with(" is under way."));
        home.closeMessages();

        ASSERT_NO_FATAL_FAILURE(way.next());
        ASSERT_TRUE(home.bench.stepUntil([&] {
            const auto logins = home.bench.server()->requestsOf("Login");
            return home.bench.server()->accepted() > connections && !logins.empty() && logins.back().connection == connections;
        }, 400, 0.25f)) << home.bench.trace();
        home.bench.step(10);
        std::vector<std::string> onTheNext;
        for (const GameRequest& request : home.bench.server()->requests())
            if (request.connection == connections)
                onTheNext.push_back(request.method);
        ASSERT_FALSE(onTheNext.empty());
        EXPECT_EQ(onTheNext.front(), "Login");
        EXPECT_EQ(home.bench.server()->requestsOf("Login").back().stringParam(0), way.player);
        EXPECT_EQ(home.requests("EnterTournament"), entries) << "the entry went out on the next connection";
        home.closeMessages();
    }
}

// Each paid call of the home pages (entering, withdrawing, checking in, buying packs, asking for
// a match) while the connection is down, lost and being renewed: its button is off, a click on it
// writes nothing, then or after the session is back, and its page says why with the one text of a
// call that cannot leave. Once the session is back the button is on again; the call then refused
// by the server is said, and its button is offered once more.
void PaidCallsTest::offWhileTheConnectionIsDown(const std::set<std::string>& acts)
{
    const std::shared_ptr<TesseraConductor> conductor = home.bench.app().conductor;
    const auto sessionBack = [&] {
        return conductor->state == TesseraConductor::stateConnected &&
            home.bench.connection().state == ConnectionState::connected;
    };
    for (const PaidCall& call : paidCalls()) {
        if (!acts.contains(call.method))
            continue;
        SCOPED_TRACE(call.method);
        ASSERT_NO_FATAL_FAILURE(reachFromHome(call));
        ASSERT_TRUE(call.offered()) << "offered before the connection is lost\n" << home.bench.trace();
        const size_t before = home.requests(call.method);

        home.bench.server()->post([](GameSession& session) { session.drop(); });
        ASSERT_TRUE(home.bench.stepUntil([&] { return conductor->state == TesseraConductor::stateDisconnected; }));
        home.bench.step(2);
        EXPECT_FALSE(call.offered()) << "offered while the connection is down";
        EXPECT_EQ(paidLineText(call.line()), LocalFault::notConnectedText);
        call.send();
        home.bench.step(3);
        EXPECT_TRUE(home.bench.messageDialogs().empty()) << messageShown();
        home.closeMessages();

        ASSERT_TRUE(home.bench.stepUntil(sessionBack, 400, 0.25f)) << home.bench.trace();
        home.bench.step(10);
        EXPECT_EQ(home.requests(call.method), before) << "written while the connection was down, or after it";
        EXPECT_TRUE(call.offered()) << "not offered once the session is back";
        EXPECT_NE(paidLineText(call.line()), LocalFault::notConnectedText);

        // Refused later, by the server: said by name, and offered again.
        ASSERT_NO_FATAL_FAILURE(call.send());
        ASSERT_TRUE(home.requested(call.method, before + 1)) << home.bench.trace();
        ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 1; }));
        release(true);
        // A refused check-in is said by its button coming back; every other refusal by name, a
        // refused entry on its own open page too.
        const std::string method = call.method;
        const std::string said = method == "TournamentCheckIn" ? "" : paidcalls::notTakenText(call.what, 9, "refused by the server");
        if (said.empty()) {
            ASSERT_TRUE(home.bench.stepUntil([&] { return call.offered(); })) << home.bench.trace();
        } else {
            ASSERT_TRUE(home.bench.stepUntil([&] { return !home.bench.messageDialogs().empty(); })) << home.bench.trace();
            EXPECT_EQ(messageShown(), said);
        }
        home.closeMessages();
        ASSERT_NO_FATAL_FAILURE(backHome());
        ASSERT_NO_FATAL_FAILURE(call.reach());
        EXPECT_TRUE(call.offered()) << "not offered again after the refusal";
    }
}

// Two groups, each with a fresh server: a loaded machine takes long over each call.
TEST_F(PaidCallsTest, WhileTheConnectionIsDownEveryTournamentButtonIsOffAndItsPageSaysWhy)
{
    offWhileTheConnectionIsDown({"EnterTournament", "LeaveTournament", "TournamentCheckIn"});
}

TEST_F(PaidCallsTest, WhileTheConnectionIsDownBuyAndTheMatchSearchAreOffAndTheirPagesSayWhy)
{
    offWhileTheConnectionIsDown({"Buy", "BattleMatchReq"});
}

// A sit-and-go's row chosen while the connection is lost: its entry question opens with OK off and
// says why in the words of a call that cannot leave; neither OK nor Enter opens the room or writes
// the seat's call. Once the session is back the question offers OK again.
TEST_F(PaidCallsTest, WhileTheConnectionIsDownASitAndGosEntryIsOffAndSaysWhy)
{
    const std::shared_ptr<TesseraConductor> conductor = home.bench.app().conductor;
    const auto okOffered = [&] {
        const auto dialogs = home.bench.shown<SitngoEntryDlg>();
        std::shared_ptr<Window> ok;
        return !dialogs.empty() && dialogs.back()->findDescendant("ok", ok) && usable(ok);
    };
    const auto costLine = [&] {
        const auto dialogs = home.bench.shown<SitngoEntryDlg>();
        return dialogs.empty() || !dialogs.back()->cost ? std::string() : dialogs.back()->cost->text;
    };
    ASSERT_NO_FATAL_FAILURE(showTournaments());
    ASSERT_TRUE(clickRow(quickFfa));
    EXPECT_TRUE(okOffered()) << "not offered with the connection up";
    ASSERT_TRUE(clickStep("sitngoEntryDlg/cancel"));

    home.bench.server()->post([](GameSession& session) { session.drop(); });
    ASSERT_TRUE(home.bench.stepUntil([&] { return conductor->state == TesseraConductor::stateDisconnected; }));
    home.bench.step(2);
    // The reconnect dialog stands over the list's middle: the row is clicked near its start.
    const std::vector<TournamentSummary>& rows = screen->tournaments->shown;
    const auto at = std::find_if(rows.begin(), rows.end(), [](const TournamentSummary& t) { return t.tournamentId == quickFfa; });
    std::shared_ptr<Window> row;
    ASSERT_TRUE(at != rows.end() && screen->tournaments->list &&
        screen->tournaments->list->findChild(std::to_string(at - rows.begin()), row));
    const platform::Rect& r = row->absoluteRect;
    home.bench.clickAt(r.left + 8, (r.top + r.bottom) / 2);
    home.bench.step(3);
    ASSERT_FALSE(home.bench.shown<SitngoEntryDlg>().empty()) << "the row asks nothing";
    EXPECT_FALSE(okOffered()) << "OK offered with the connection down";
    EXPECT_EQ(costLine(), LocalFault::notConnectedText);
    home.bench.click("sitngoEntryDlg/ok");
    home.bench.step(3);
    home.bench.press(28); // Enter
    home.bench.step(3);
    EXPECT_TRUE(home.bench.shown<Sitngo>().empty()) << "the room opened";
    EXPECT_FALSE(std::dynamic_pointer_cast<Sitngo>(home.top())) << "the room opened";

    ASSERT_TRUE(home.bench.stepUntil([&] {
        return conductor->state == TesseraConductor::stateConnected && home.bench.connection().state == ConnectionState::connected;
    }, 400, 0.25f)) << home.bench.trace();
    home.bench.step(3);
    EXPECT_EQ(home.requests("SubscribeToSitngo"), 0u) << "the seat asked for";
    EXPECT_TRUE(okOffered()) << "not offered once the session is back";
    EXPECT_NE(costLine(), LocalFault::notConnectedText);
}

namespace {

// A login reply of the bench's player with these tournaments of his.
std::string loginWith(const std::vector<TournamentRecord>& mine)
{
    std::vector<std::string> listed;
    for (const TournamentRecord& t : mine)
        listed.push_back(statusValue(t));
    return wire::st({{"playerId", wire::i(static_cast<int>(benchPlayerId))}, {"superUser", wire::b(false)},
        {"rank", wire::i(4)}, {"username", wire::s("Ann")}, {"globalChatRoomId", wire::i(9)},
        {"myTournaments", wire::arr(listed)}, {"myGames", wire::arr({})}, {"webSessionKey", wire::s("wk")},
        {"bootCampMapId", wire::i(2)}});
}

} // namespace

// Each paid call of the home pages written, then its answer lost: the connection dropped after the
// server received it, or the call's time ran out. Nothing says it failed: a box says the answer did
// not come and that the game will ask; once the session is back the server's word is asked for (the
// renewed login's tournaments, the inventory) and said; the server received the call once; and
// when it did not take it, the act is offered again.
void PaidCallsTest::lostAnswersSettledByTheServer(const std::set<std::string>& acts)
{
    const std::shared_ptr<TesseraConductor> conductor = home.bench.app().conductor;
    home.setLoginReply([this] {
        std::lock_guard lock(recordsMutex);
        return loginWith(mine);
    });
    home.setReply("GetPlayerInventory", [this](GameSession& session, const GameRequest& request) {
        session.respondWith(request.reqid, inventoryPush({{"basic", basicPacks.load()}}, 1000));
    });
    struct Act {
        const char* method;
        const char* what;
        // The server's records after it took the call (or not).
        std::function<void(bool)> recorded;
    };
    const auto springCup = [&](bool in, bool checkedIn) {
        std::lock_guard lock(recordsMutex);
        mine.clear();
        if (!in)
            return;
        TournamentRecord record = status();
        record.players.push_back({static_cast<int>(benchPlayerId), "Ann", 0, checkedIn});
        mine.push_back(record);
    };
    const std::vector<Act> table = {
        {"EnterTournament", "Entering Spring Cup", [&](bool taken) { springCup(taken, false); }},
        {"TournamentCheckIn", "Checking in to Spring Cup", [&](bool taken) { springCup(true, taken); }},
        {"SubscribeToSitngo", "Entering Quick Ffa",
            [&](bool taken) {
                std::lock_guard lock(recordsMutex);
                mine.clear();
                if (taken) {
                    TournamentRecord seat = registeringSpringCup(4102444800);
                    seat.tournamentId = quickFfa;
                    seat.name = "Quick Ffa";
                    seat.players = {{static_cast<int>(benchPlayerId), "Ann", 0, false}};
                    mine.push_back(seat);
                }
            }},
        {"Buy", "Buying packs", [&](bool taken) { basicPacks = taken ? 3 : 2; }},
        {"OpenPack", "Opening a pack", [&](bool taken) { basicPacks = taken ? 1 : 2; }},
    };
    struct Way {
        const char* what;
        std::function<void()> lose;
    };
    const std::vector<Way> ways = {
        {"the connection dropped after the request reached the server",
            [&] { home.bench.server()->post([](GameSession& session) { session.drop(); }); }},
        {"its time ran out", [&] { neverAnswer(); }},
    };
    for (const PaidCall& call : paidCalls()) {
        if (!acts.contains(call.method))
            continue;
        const auto act = std::find_if(table.begin(), table.end(), [&](const Act& a) { return call.method == std::string(a.method); });
        ASSERT_NE(act, table.end());
        for (const Way& way : ways)
            for (const bool taken : {true, false}) {
                SCOPED_TRACE(std::string(call.method) + ", " + way.what + (taken ? ", taken" : ", not taken"));
                act->recorded(false);
                basicPacks = 2;
                home.bench.server()->pushValue("PlayerInventory", inventoryPush({{"basic", 2}}, 1000));
                ASSERT_TRUE(home.bench.stepUntil([] { return SessionRecords::instance()->inventory.packCount("basic") == 2; }));
                size_t before = 0;
                ASSERT_NO_FATAL_FAILURE(sendHeld(call, before));
                // What the server did, as its records show it from now on.
                act->recorded(taken);
                entered = std::string(call.method) == "TournamentCheckIn" || taken;

                way.lose();
                const std::string lost = LostAnswers::lostText(act->what);
                const std::string settled = LostAnswers::settledText(act->what, taken);
                std::vector<std::string> said;
                ASSERT_TRUE(home.bench.stepUntil([&] {
                    const std::string shown = messageShown();
                    if (!shown.empty() && (said.empty() || said.back() != shown))
                        said.push_back(shown);
                    return shown == settled;
                }, 800, 0.25f)) << testing::PrintToString(said) << "\n" << home.bench.trace();
                ASSERT_FALSE(said.empty());
                EXPECT_EQ(said.front(), lost);
                for (const std::string& text : said)
                    EXPECT_EQ(text.find("failed"), std::string::npos) << text;
                ASSERT_TRUE(home.bench.stepUntil([&] {
                    return conductor->state == TesseraConductor::stateConnected &&
                        home.bench.connection().state == ConnectionState::connected;
                }, 400, 0.25f));
                home.bench.step(10);
                EXPECT_EQ(home.requests(call.method), before + 1) << "the call reached the server twice";
                home.closeMessages();
                neverAnswer();
                if (!taken) {
                    // Settled as not taken: the act is offered again.
                    ASSERT_NO_FATAL_FAILURE(backHome());
                    ASSERT_NO_FATAL_FAILURE(call.reach());
                    EXPECT_TRUE(call.offered()) << "not offered again once the server said it did not take it";
                }
            }
    }
}

// Three groups, each with a fresh server: a loaded machine takes long over each call.
TEST_F(PaidCallsTest, ALostEntryOrCheckInIsSaidAsLostAndSettledByTheRenewedLogin)
{
    lostAnswersSettledByTheServer({"EnterTournament", "TournamentCheckIn"});
}

TEST_F(PaidCallsTest, ALostSitAndGoSeatIsSaidAsLostAndSettledByTheRenewedLogin)
{
    lostAnswersSettledByTheServer({"SubscribeToSitngo"});
}

TEST_F(PaidCallsTest, ALostPurchaseOrOpeningIsSaidAsLostAndSettledByTheInventory)
{
    lostAnswersSettledByTheServer({"Buy", "OpenPack"});
}

// Logging off while an entry is out: its answer ends with the ended session, in the trace alone.
// The login page shown next carries no box of that session, then or after the call's time-out,
// and nothing of it is held for the next login.
TEST_F(PaidCallsTest, AfterALogOffTheLoginPageShowsNoBoxOfTheEndedSession)
{
    const std::shared_ptr<TesseraConductor> conductor = home.bench.app().conductor;
    entered = false;
    ASSERT_NO_FATAL_FAILURE(backHome());
    ASSERT_NO_FATAL_FAILURE(openSpringCup());
    ASSERT_TRUE(clickStep("tournamentDetails/enter"));
    ASSERT_TRUE(clickStep("okCancelMessageDialog/ok"));
    ASSERT_TRUE(home.bench.stepUntil([&] { return heldCount() == 1; })) << home.bench.trace();
    ASSERT_TRUE(clickStep("tournamentDetails/back"));
    ASSERT_TRUE(clickStep("home/menu/logoffBtn"));
    ASSERT_TRUE(home.requested("Logoff"));
    const auto login = home.push<Login>(Login::definitionName);
    ASSERT_TRUE(login);
    // Past the call's time-out, and its reply sent after all.
    release(true);
    for (int i = 0; i < 80; ++i)
        home.bench.step(1, 0.25f);
    EXPECT_EQ(home.top(), login);
    EXPECT_TRUE(home.bench.messageDialogs().empty()) << messageShown();
    EXPECT_TRUE(conductor->callsInFlight.empty()) << "a flight of the ended session is held";
}
