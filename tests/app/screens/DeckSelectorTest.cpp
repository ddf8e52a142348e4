// The deck selector of the deck page ("ui/deck/deckSelector", four deck slot windows a page) and
// its deck slots: pages and padlocks as a table over usable slots and saved decks, the choice
// reported by its place on the page, and the saved decks asked of the loopback game server.
#include "app/GameApp.h"
#include "app/SessionRecords.h"
#include "app/screens/DeckSelector.h"
#include "brask/io/PersistableFactory.h"
#include "support/ReplyDocuments.h"
#include "support/ScreenBench.h"
#include "ui/WindowCommandType.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

using Names = std::vector<std::string>;

// At most six decks can be asked for, since deck i takes its first card from the i-th of six codes
// with no bounds check. That card tells the decks apart: "Deck 5" starts with "hireBlade".
std::vector<DeckRecord> savedDecks(int n)
{
    const Names codes = {"barrage", "triage", "warChest", "fieldMedic", "skyhook", "hireBlade"};
    std::vector<DeckRecord> decks;
    for (int i = 0; i < n; ++i)
        decks.push_back({"Deck " + std::to_string(i), {codes[static_cast<size_t>(i)], "", "barrage"}});
    return decks;
}

class DeckSelectorTest : public ::testing::Test {
protected:
    // The session records are one instance shared by the tests, so slots and decks set here would
    // otherwise carry over into the next test.
    void TearDown() override
    {
        SessionRecords::instance()->stats = {};
        SessionRecords::instance()->inventory = {};
    }
    // The bench has to run before the selector is restored. The result is also false when the
    // restore yields no window, so a test that asserts it can use selector without a null check.
    bool start(BenchMode mode, TestGameServer::RequestScript onRequest = {})
    {
        ScreenBench::Options options;
        options.mode = mode;
        options.onRequest = std::move(onRequest);
        if (!bench.start(options))
            return false;
        return PersistableFactory::instance()->restore("ui/deck/deckSelector", selector) && selector;
    }
    // Runs the window's own posted events before going down to its children.
    static void settle(Window& window)
    {
        window.executePostedEvents();
        for (const auto& child : window.getChildren())
            settle(*child);
    }
    // The padlock opens and closes through posted events, so these are run first; show could
    // otherwise still hold the state from before the last change.
    bool locked(size_t window) const
    {
        settle(*selector->slots[window]->padlock);
        return selector->slots[window]->padlock->show;
    }
    // A null button, or a window that is no Control, counts as disabled, so a false result does
    // not prove that the button exists; the table test asserts both page buttons beforehand.
    static bool enabled(const std::shared_ptr<Window>& button)
    {
        const auto control = std::dynamic_pointer_cast<Control>(button);
        return control && control->enabled;
    }

    ScreenBench bench;
    std::shared_ptr<DeckSelector> selector;
};

TEST_F(DeckSelectorTest, PagesShowTheSavedDecksWithPadlocksOverLockedAndEmptySlots)
{
    ASSERT_TRUE(start(BenchMode::Local)) << bench.failure() << bench.trace();
    ASSERT_EQ(selector->slots.size(), 4u);
    for (size_t w = 0; w < 4; ++w) {
        EXPECT_EQ(selector->slots[w]->slot, static_cast<int>(w)) << "each window knows its place";
        EXPECT_TRUE(locked(w)) << "padlocked until the decks come";
    }
    ASSERT_TRUE(selector->page1 && selector->page2);

    struct Case {
        const char* why;
        int extraDeckSlots;
        int decks;
        int page;
        // Per window: the deck's name shown ("" for none) and the padlock.
        Names names;
        std::vector<bool> padlocks;
        bool page1;
        // Enabled by the usable slots and not by the decks: two decks with six usable slots still
        // leave a second page to go to.
        bool page2;
    };
    // Usable slots are four plus extraDeckSlots, and a window is padlocked when its place lies
    // past them or has no deck. With one extra slot five are usable, so "Deck 5" at place 5 shows
    // its name under a closed padlock.
    const Case cases[] = {
        {"four usable, four decks", 0, 4, 0, {"Deck 0", "Deck 1", "Deck 2", "Deck 3"}, {false, false, false, false},
            false, false},
        {"six usable, page 0", 2, 6, 0, {"Deck 0", "Deck 1", "Deck 2", "Deck 3"}, {false, false, false, false}, false,
            true},
        {"six usable, page 1", 2, 6, 1, {"Deck 4", "Deck 5", "", ""}, {false, false, true, true}, true, false},
        {"fewer decks than usable slots", 2, 2, 0, {"Deck 0", "Deck 1", "", ""}, {false, false, true, true}, false,
            true},
        {"a locked slot keeps its deck", 1, 6, 1, {"Deck 4", "Deck 5", "", ""}, {false, true, true, true}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SessionRecords::instance()->stats.extraDeckSlots = c.extraDeckSlots;
        // Going back to the first page undoes what the case before left; the third case, for one,
        // ends on page 1.
        selector->onCommand(WindowCommandType::click, "page1");
        selector->onGetPlayerDecks(savedDecks(c.decks));
        if (c.page == 1)
            selector->onCommand(WindowCommandType::click, "page2");
        EXPECT_EQ(selector->currentPage, c.page);
        for (size_t w = 0; w < 4; ++w) {
            SCOPED_TRACE(w);
            const DeckSlot& window = *selector->slots[w];
            EXPECT_EQ(window.deckName->text, c.names[w]);
            const Names cards = window.getCardNames();
            ASSERT_EQ(cards.size(), 8u);
            // Window 1 on page 1 is place 5. Places 6 and 7 lie past the six decks, but their
            // expected names are empty, so the conditional below does not index them.
            const size_t s = static_cast<size_t>(c.page) * 4 + w;
            EXPECT_EQ(cards[0], c.names[w].empty() ? "" : savedDecks(6)[s].cards[0]);
            EXPECT_EQ(cards[2], c.names[w].empty() ? "" : "barrage");
            EXPECT_EQ(locked(w), c.padlocks[w]);
        }
        EXPECT_EQ(enabled(selector->page1), c.page1);
        EXPECT_EQ(enabled(selector->page2), c.page2);
    }

    // The deck manager's refresh reads the saved decks of the player's record.
    SessionRecords::instance()->inventory.decks = savedDecks(1);
    // The last case left page 1 showing, where "Deck 0" would not be seen.
    selector->onCommand(WindowCommandType::click, "page1");
    selector->refresh();
    EXPECT_EQ(selector->slots[0]->deckName->text, "Deck 0");
    EXPECT_EQ(selector->slots[1]->deckName->text, "");
}

TEST_F(DeckSelectorTest, ChoosingReportsThePlaceOnThePageAndPopsTheSelector)
{
    ASSERT_TRUE(start(BenchMode::Local)) << bench.failure() << bench.trace();
    // Eight usable slots against six decks: the last two windows of the second page are usable but
    // have no deck, hence the padlock on window 3.
    SessionRecords::instance()->stats.extraDeckSlots = 4;
    selector->onGetPlayerDecks(savedDecks(6));
    selector->onCommand(WindowCommandType::click, "page2");
    std::vector<int> chosen;
    int cancelled = 0;
    selector->slotSelected.connect([&](int position) { chosen.push_back(position); });
    selector->cancelled.connect([&] { ++cancelled; });

    // The padlocked window reports like any other: only the deck manager refuses one.
    selector->slots[3]->onCommand(WindowCommandType::click, "select");
    // Window 3 of the second page is place 7 overall, yet the signal carries 3.
    EXPECT_EQ(chosen, std::vector<int>{3});
    EXPECT_TRUE(selector->popRequested);
    // Positions count from the current page: 0 is here the fifth deck, whose first card is
    // "skyhook". Position 4 is past the four windows and gives an empty list.
    EXPECT_EQ(selector->slotCardNames(0)[0], "skyhook");
    EXPECT_TRUE(selector->slotCardNames(4).empty());
    // Cleared so that the last expectation sees the request made by cancel and not the one left
    // from choosing.
    selector->popRequested = false;
    selector->onCommand(WindowCommandType::click, "cancel");
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(selector->popRequested);
}

TEST_F(DeckSelectorTest, ADeckSlotShowsExactlyItsDeckAndLeavesOutWhatItsTrayCannotHold)
{
    ASSERT_TRUE(start(BenchMode::Local)) << bench.failure() << bench.trace();
    DeckSlot& window = *selector->slots[0];
    window.setCardNames({"barrage", "triage", "warChest"});
    window.setCardNames({"skyhook"});
    EXPECT_EQ(window.getCardNames(), (Names{"skyhook", "", "", "", "", "", "", ""})) << "no card of the deck before";
    // Ten cards for a tray of eight: eight are shown, two are left out, and the trace tells both
    // counts.
    Names tooLong(10, "barrage");
    window.setCardNames(tooLong);
    EXPECT_EQ(window.getCardNames(), Names(8, "barrage"));
    EXPECT_NE(bench.trace().find("10 cards for 8 slots"), std::string::npos);
    window.clear();
    EXPECT_EQ(window.getCardNames(), Names(8, ""));
    EXPECT_TRUE(locked(0));
}

TEST_F(DeckSelectorTest, TheSavedDecksComeFromTheServer)
{
    using namespace wire;
    ASSERT_TRUE(start(BenchMode::Online, [](GameSession& session, const GameRequest& request) {
        if (request.method == "GetPlayerDecks")
            session.respondWith(request.reqid,
                arr({st({{"name", s("Rush")}, {"cards", arr({s("barrage"), s(""), s("triage")})}}),
                    st({{"name", s("Slow")}, {"cards", arr({})}})}));
        else
            session.respondValue(request.reqid, request.value);
    })) << bench.failure() << bench.trace();
    ASSERT_TRUE(selector->requestDecks(bench.conductor(), selector, WindowScope::session()));
    ASSERT_TRUE(bench.stepUntil([&] { return selector->decks.size() == 2; })) << bench.trace();
    const auto asked = bench.server()->requestsOf("GetPlayerDecks");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].intParam(0), 500);
    EXPECT_EQ(selector->slots[0]->deckName->text, "Rush");
    // The empty card in the middle keeps its place, so "triage" stays at index 2.
    EXPECT_EQ(selector->slots[0]->getCardNames()[2], "triage");
    EXPECT_FALSE(locked(0));
    EXPECT_EQ(selector->slots[1]->deckName->text, "Slow");
    EXPECT_TRUE(locked(2)) << "no deck";
    // The reply goes only to the selector itself.
    EXPECT_FALSE(selector->requestDecks(bench.conductor(), nullptr, WindowScope::session()));
}

// A refused or unreadable answer leaves the slots padlocked, and says so: never padlocks alone.
TEST_F(DeckSelectorTest, DecksThatCannotBeHadAreSaid)
{
    using namespace wire;
    // Atomic, as the server's handler reads it through a reference while the test body is running.
    std::atomic<bool> refuse{true};
    ASSERT_TRUE(start(BenchMode::Online, [&refuse](GameSession& session, const GameRequest& request) {
        if (request.method != "GetPlayerDecks")
            session.respondValue(request.reqid, request.value);
        else if (refuse)
            session.fault(request.reqid, 9, "no decks");
        else
            session.respondWith(request.reqid, s("decks"));
    })) << bench.failure() << bench.trace();
    // The rounds follow refuse: the first gets a fault, whose text appears in the brackets; the
    // second gets a string where a list of decks is expected, which is reported as unreadable.
    for (const char* said : {"Your saved decks could not be read (no decks).",
             "Your saved decks could not be read (unreadable reply)."}) {
        SCOPED_TRACE(said);
        ASSERT_TRUE(selector->requestDecks(bench.conductor(), selector, WindowScope::session()));
        ASSERT_TRUE(bench.stepUntil([&] {
            const auto boxes = bench.messageDialogs();
            return !boxes.empty() && boxes.back()->text && boxes.back()->text->text == said;
        })) << bench.trace();
        EXPECT_TRUE(selector->decks.empty());
        for (size_t window = 0; window < selector->slots.size(); ++window)
            EXPECT_TRUE(locked(window)) << window;
        // The boxes are closed and given two steps to go, so that the second round does not start
        // with the first message showing.
        for (const auto& box : bench.messageDialogs())
            box->close();
        bench.step(2);
        refuse = false;
    }
}

} // namespace
