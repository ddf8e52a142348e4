// The cards page ("ui/home2/cardsPage") and the deck manager ("ui/deck/deckManager") in the running
// client on the screen bench: both follow the session's inventory, the cards page opens the other
// collection screens, and the deck manager saves a deck into the inventory and to the loopback
// game server.
#include "app/SessionRecords.h"
#include "app/screens/BuyPacksDlg.h"
#include "app/screens/CardsPage.h"
#include "app/screens/DeckManager.h"
#include "app/screens/InventorySealed.h"
#include "app/screens/OpenedPack.h"
#include "brask/io/PersistableFactory.h"
#include "support/ScreenBench.h"
#include "ui/BrowserDialog.h"
#include "ui/WindowButton.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowLayer.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

using Names = std::vector<std::string>;

// Records what the page hands its collection view.
class RecordingInventory : public InventorySealed {
public:
    // Logged before the base class runs, so the order of entries is the order of the page's calls
    // while the view underneath still changes as usual.
    void clear() override
    {
        calls.push_back("clear");
        InventorySealed::clear();
    }
    // An entry joins name and count, so ("triage", 2) is logged as "triage x2"; the base class's
    // answer is passed back unchanged.
    bool addCard(const std::string& cardName, int count) override
    {
        calls.push_back(cardName + " x" + std::to_string(count));
        return InventorySealed::addCard(cardName, count);
    }
    Names calls;
};

// Receives what its child passes on.
class ParentWindow : public Window {
public:
    // The base handler is not called, so a command that gets here ends here and heard is its only
    // trace.
    void onCommand(int type, const std::string& childName) override
    {
        if (type == WindowCommandType::click)
            heard.push_back(childName);
    }
    Names heard;
};

class CollectionPagesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bench.start({})) << bench.failure() << "\n" << bench.trace(); }
    // The session records are a singleton that outlives the fixture, so cards, packs, decks or
    // extra slots left in them would show up in the next test.
    void TearDown() override
    {
        SessionRecords::instance()->inventory = {};
        SessionRecords::instance()->stats = {};
    }
    static bool enabled(const std::shared_ptr<TextWindowButton>& button)
    {
        return button->getState() != WindowButtonState::disabled;
    }
    // The decks are numbered from zero: n = 3 gives "Deck 0" to "Deck 2", all with the same card
    // list.
    static std::vector<DeckRecord> savedDecks(int n)
    {
        std::vector<DeckRecord> decks;
        for (int i = 0; i < n; ++i)
            decks.push_back({"Deck " + std::to_string(i), {"barrage", "", "triage"}});
        return decks;
    }
    // Set the records before calling this. It uses EXPECT because a fatal gtest assertion needs a
    // void function, so after a failure it can return null and the caller must check the result.
    std::shared_ptr<DeckManager> openManager()
    {
        auto manager = openDialog<DeckManager>(DeckManager::definitionName, WindowScope::session());
        EXPECT_TRUE(manager && manager->deckBuilder && manager->openPack && manager->slots.size() == 4) << bench.trace();
        if (manager)
            manager->updatePackButton();
        bench.step(10);
        return manager;
    }

    ScreenBench bench;
};

} // namespace

TEST_F(CollectionPagesTest, TheCardsPageFillsItsCollectionAndPackButtonFromTheInventoryAndFollowsPushes)
{
    // A reference into the singleton: assigning through it later changes what the page reads, but
    // the page takes notice only at refresh() or inventoryChanged().
    InventoryRecord& record = SessionRecords::instance()->inventory;
    record.cards = {{"triage", 2}, {"barrage", 3}, {"Zeta", 1}};
    record.packs = {{"basic", 2}, {"intro", 1}};
    std::shared_ptr<CardsPage> page;
    // The records are filled before the restore and nothing is announced in between, so the label
    // below shows that a new page reads the inventory by itself: 2 basic + 1 intro = 3.
    ASSERT_TRUE(PersistableFactory::instance()->restore(CardsPage::definitionName, page) && page) << bench.trace();
    ASSERT_TRUE(page->openPack && page->inventory);
    EXPECT_EQ(page->openPack->getText(), "Open Pack (3)");
    EXPECT_TRUE(enabled(page->openPack));

    auto recording = std::make_shared<RecordingInventory>();
    // The view is swapped after the restore, so the page's first fill is not in the log and
    // refresh() accounts for every entry.
    page->inventory = recording;
    page->refresh();
    // 'Z' (0x5A) sorts before 'b' (0x62) and 't' (0x74); an order that ignored case would put Zeta
    // last and fail here.
    EXPECT_EQ(recording->calls, (Names{"clear", "Zeta x1", "barrage x3", "triage x2"})) << "one clear, byte order";

    // An entry with a count of zero: the button goes by the total number of packs, not by whether
    // the list has entries.
    record.packs = {{"basic", 0}};
    record.cards = {{"warChest", 4}};
    // Without this the entries from refresh() would still stand in front of those the push causes.
    recording->calls.clear();
    SessionRecords::instance()->inventoryChanged();
    EXPECT_EQ(recording->calls, (Names{"clear", "warChest x4"}));
    EXPECT_EQ(page->openPack->getText(), "Open Pack (0)");
    EXPECT_FALSE(enabled(page->openPack));
}

TEST_F(CollectionPagesTest, TheCardsPageButtonsOpenTheOtherScreensAndOnlyAddPointsReachesTheParent)
{
    SessionRecords::instance()->inventory.packs = {{"basic", 1}};
    std::shared_ptr<CardsPage> page;
    ASSERT_TRUE(PersistableFactory::instance()->restore(CardsPage::definitionName, page) && page);
    auto parent = std::make_shared<ParentWindow>();
    parent->size = {1024, 768};
    // The page needs a parent before the clicks, since what it does not handle itself is passed up
    // to that window.
    parent->addChild(false, page);
    WindowManager::instance()->addWindow(false, parent, WindowScope::session());
    bench.frame();

    // The order matters for "close", which comes last so that the other four reach a page that is
    // still open. No frame runs between the clicks.
    for (const char* button : {"buyPacks", "openPack", "editDecks", "addPoints", "close"})
        page->onCommand(WindowCommandType::click, button);
    bench.step(10);
    EXPECT_EQ(parent->heard, (Names{"addPoints"}));
    EXPECT_EQ(bench.shown<BuyPacksDlg>().size(), 1u);
    ASSERT_EQ(bench.shown<OpenedPack>().size(), 1u);
    EXPECT_EQ(bench.shown<OpenedPack>().front()->openBasicPack->getText(), "OPEN BASIC PACK (1)");
    ASSERT_EQ(bench.shown<DeckManager>().size(), 1u);
    EXPECT_EQ(bench.shown<DeckManager>().front()->layer, WindowLayer::dialog);
    EXPECT_EQ(bench.shown<DeckManager>().front()->openPack->getText(), "Open Pack (1)");
    EXPECT_EQ(bench.shown<BrowserDialog>().size(), 1u) << "the buy page is offered in the browser dialog";
    EXPECT_TRUE(bench.shown<CardsPage>().empty()) << "close closes the page";
}

TEST_F(CollectionPagesTest, ALockedSlotExplainsItselfAndAnOpenOneSavesIntoTheRecordAndToTheServer)
{
    InventoryRecord& record = SessionRecords::instance()->inventory;
    record.cards = {{"barrage", 3}, {"triage", 3}, {"warChest", 2}};
    record.packs = {{"basic", 2}, {"intro", 1}};
    // Three decks fill slots 0 to 2 of the first page's four windows, which leaves slot 3 without
    // one.
    record.decks = savedDecks(3);
    SessionRecords::instance()->stats.extraDeckSlots = 4;
    const auto manager = openManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->openPack->getText(), "Open Pack (3)");
    EXPECT_TRUE(enabled(manager->openPack));

    // Slot 3 holds no deck: locked.
    manager->onSlotSelected(3);
    bench.step(5);
    ASSERT_EQ(bench.messageDialogs().size(), 1u);
    EXPECT_EQ(bench.text("okMessageDialog/text"),
        "This deck slot is locked! You can unlock slots by upgrading to premium and winning certain coop missions");
    // Holds if the builder is hidden or at most half opaque, so the show flag alone does not
    // decide it.
    EXPECT_FALSE(manager->deckBuilder->show && manager->deckBuilder->alpha > 0.5f);
    bench.messageDialogs().front()->close();

    // Cancel in the builder changes nothing.
    manager->onSlotSelected(1);
    bench.step(10);
    ASSERT_TRUE(manager->deckBuilder->show);
    EXPECT_TRUE(manager->deckBuilder->wantsModal);
    EXPECT_EQ(manager->deckBuilder->getDeckName(), "Deck 1");
    // This empties only the builder's working copy; the record keeps its cards until saved() runs.
    manager->deckBuilder->clearDeck();
    manager->deckBuilder->cancelled();
    bench.step(10);
    EXPECT_EQ(record.decks[1].cards, (Names{"barrage", "", "triage"}));
    EXPECT_TRUE(bench.server()->requestsOf("SetPlayerDeck").empty());

    // Page 2, position 1, with four windows a page: deck slot 5, beyond a list a push shortened.
    record.decks = savedDecks(8);
    // Announces the eight decks so that slot 5 holds one when it is selected; with the earlier
    // three it would be as locked as slot 3.
    SessionRecords::instance()->inventoryChanged();
    manager->onCommand(WindowCommandType::click, "page2");
    // The argument is the window's position on the current page: one full page of 4 plus position
    // 1 gives deck 5.
    manager->onSlotSelected(1);
    bench.step(10);
    ASSERT_TRUE(manager->deckBuilder->show);
    manager->deckBuilder->clearDeck();
    manager->deckBuilder->deckName->setText("Rush");
    // Shortened behind the open builder and not announced. Index 5 now lies past the end, so
    // saving has to grow the list from 2 entries to 6.
    record.decks = savedDecks(2);
    manager->deckBuilder->saved();
    // The request travels over the loopback connection, so frames are stepped until it arrives.
    // None had been sent before, which makes front() this save.
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("SetPlayerDeck").empty(); }));
    const GameRequest sent = bench.server()->requestsOf("SetPlayerDeck").front();
    // The default of -1 makes a missing slot member fail the comparison.
    EXPECT_EQ(sent.intMember(0, "slot", -1), 5);
    std::string name;
    ASSERT_TRUE(sent.member(0, "name") && sent.member(0, "name")->getString(name));
    EXPECT_EQ(name, "Rush");
    ASSERT_EQ(record.decks.size(), 6u);
    EXPECT_EQ(record.decks[5].name, "Rush");
    // Sized from the saved deck itself, so the test fixes no deck length; the check that follows
    // keeps a deck of length zero from passing.
    const Names emptyDeck(record.decks[5].cards.size(), "");
    EXPECT_FALSE(emptyDeck.empty());
    EXPECT_EQ(record.decks[5].cards, emptyDeck);
    // slots is indexed by window, not by deck: on page 2, window 1 shows deck 5.
    EXPECT_EQ(manager->slots[1]->deckName->text, "Rush");

    manager->onCommand(WindowCommandType::click, "cancel");
    bench.step(10);
    EXPECT_TRUE(bench.shown<DeckManager>().empty());
}
