// The deck builder's two card pools and the builder itself, from test definitions over the
// fixture cards (seven "heal" cards beside the shipped ones): the constructed pool's category
// grid and tabs, the sealed pool's grid in the order cards arrive, the free copies of both, and
// the builder moving copies between its pool and its tray under the deck rules.
#include "CardFixtures.h"
#include "app/screens/CurrentDeckDlg.h"
#include "app/screens/DeckBuilder.h"
#include "app/screens/InventoryConstructed.h"
#include "app/screens/InventorySealed.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/materials/UiTextureDisabledDef.h"
#include "support/ScreenBench.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowTexture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// Eight "heal" cards (the seven fixtures and "triage"), "barrage" and one "discountUnits" card.
const char* const catalogue = "catalogue = object CardCatalogue { cards = array { \"bargainHire\"; \"barrage\"; "
                              "\"InfantryHero\"; \"fxCommon\"; \"fxUncommon\"; \"fxRare\"; \"fxPremium\"; \"fxOdd\"; "
                              "\"fxNegative\"; \"triage\"; \"noSuchCard\"; } }\n";

// Wraps an inventory expression in the text of a whole DeckBuilder definition. The inventory text
// is pasted in unchanged, so it has to be a complete object expression, and slots becomes the
// tray's slotCount, which fixes how long the lists from getCardNames() are.
std::string builderDefinition(const std::string& inventory, int slots)
{
    return "A0\nobject DeckBuilder {\n    name = \"testBuilder\";\n    inventory = " + inventory +
        "\n    deck = object CardTray { name = \"deck\"; slotCount = " + std::to_string(slots) +
        "; spacing = 2; verticleMargin = 2; horizontalMargin = 2; card = defined ui/deck/cardDetail;"
        " slotPrototype = defined ui/deck/cardControl; }\n"
        "    deckName = object EditBox { name = \"deckName\"; size = vec2i(200, 20); }\n}\n";
}

// Returns the fixture card members plus one definition per pool kind. The two paths must stay in
// step with builder(), which forms the name to restore from "ui/test/", the kind and "Builder".
std::vector<BarPacker::Member> members()
{
    std::vector<BarPacker::Member> out = fixtureCardMembers();
    std::string tabs;
    // Each tab window carries its category as its name, because the pool picks the category to
    // show from the child name that comes with a click.
    for (const char* category : InventoryConstructed::categories)
        tabs += std::string("object Window { name = \"") + category + "\"; size = vec2i(100, 20); }\n";
    out.push_back({"definitions/ui/test/constructedBuilder.bpf",
        builderDefinition("object InventoryConstructed { name = \"inventory\"; " + std::string(catalogue) +
                              " card = defined ui/deck/cardDetail; children = array {\n" + tabs + "} }",
            4)});
    out.push_back({"definitions/ui/test/sealedBuilder.bpf",
        builderDefinition("object InventorySealed { name = \"inventory\"; card = defined ui/deck/cardDetail; }", 4)});
    return out;
}

// Makes an inventory record from code and count pairs. The map sorts them by code, so the order
// written in a test is not the order in which the record hands them out.
InventoryRecord owned(std::map<std::string, int> cards)
{
    InventoryRecord record;
    record.cards = std::move(cards);
    return record;
}

// Hears the commands that leave a window.
class CommandLog : public Window {
public:
    // Records the command and passes it no further, so a test can tell what got past the builder
    // from what was handled below.
    void onCommand(int type, const std::string& childName) override { heard.emplace_back(type, childName); }
    std::vector<std::pair<int, std::string>> heard;
};

// Each test gets a freshly started bench and its own command log. Builders are restored from the
// extra definitions and hung under the log, so a command they let through ends up in
// parent->heard.
class DeckBuildingTest : public ::testing::Test {
protected:
    using Names = std::vector<std::string>;

    void SetUp() override
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        options.extraMembers = members();
        // A fatal failure in SetUp keeps the test body from running, so no test restores
        // definitions on a bench that did not start.
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }
    // Restores the builder definition of the given kind and returns null when that fails. The
    // check is an EXPECT because ASSERT macros can only return from void functions, so callers
    // assert the result before using it.
    std::shared_ptr<DeckBuilder> builder(const std::string& kind)
    {
        std::shared_ptr<DeckBuilder> made;
        EXPECT_TRUE(PersistableFactory::instance()->restore("ui/test/" + kind + "Builder", made)) << bench.trace();
        if (made)
            parent->addChild(false, made);
        return made;
    }
    // The reference cast throws std::bad_cast when the builder holds the other kind of pool, so
    // call it only on a builder of the matching kind.
    static InventoryConstructed& constructed(DeckBuilder& b) { return dynamic_cast<InventoryConstructed&>(*b.inventory); }
    static InventorySealed& sealed(DeckBuilder& b) { return dynamic_cast<InventorySealed&>(*b.inventory); }
    // A slot counts as dimmed when its picture has the very material that UiTextureDisabledDef
    // gives for the same texture. This relies on equal definitions yielding an equal material, and
    // a visual that is not a WindowTexture counts as not dimmed.
    static bool dimmed(const CardInventorySlot& slot)
    {
        const auto picture = std::dynamic_pointer_cast<WindowTexture>(slot.visual);
        return picture && picture->material == UiTextureDisabledDef(picture->texture).getMaterial();
    }
    // Runs the posted events of a window and then those of its children, parents first. It is a
    // single pass, so an event that a child posts to a window already visited waits for the next
    // call.
    static void settle(Window& window)
    {
        window.executePostedEvents();
        for (const auto& child : window.getChildren())
            settle(*child);
    }
    // Free copies of a card in either kind of pool. -1 means there is no slot for the code, which
    // differs from 0, a slot with no copies left.
    static int count(Inventory& pool, const std::string& code)
    {
        std::shared_ptr<CardInventorySlot> slot;
        if (auto* c = dynamic_cast<InventoryConstructed*>(&pool))
            slot = c->findSlot(code);
        else if (auto* s = dynamic_cast<InventorySealed*>(&pool))
            slot = s->findSlot(code);
        return slot ? slot->count : -1;
    }

    // Members are destroyed in reverse order, so the parent window goes before the bench. Keep the
    // bench declared first.
    ScreenBench bench;
    std::shared_ptr<CommandLog> parent = std::make_shared<CommandLog>();
};

TEST_F(DeckBuildingTest, TheConstructedPoolShowsOneCategoryOnItsSixColumnGrid)
{
    const auto made = builder("constructed");
    ASSERT_TRUE(made);
    InventoryConstructed& pool = constructed(*made);
    ASSERT_EQ(pool.slots.size(), 11u) << "a slot per catalogue code";
    // The unknown code still counts among the eleven entries of slots, yet looking it up gives
    // null. The size of slots is therefore not the number of cards that can be found.
    EXPECT_EQ(pool.findSlot("noSuchCard"), nullptr);
    settle(pool);

    // At restore: "discountUnits", one card.
    EXPECT_EQ(pool.category, "discountUnits");
    ASSERT_EQ(pool.shownSlots.size(), 1u);
    EXPECT_EQ(pool.shownSlots[0]->cardName, "bargainHire");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(pool.shownSlots[0]->position, (Vector2i{182, 2}));
    EXPECT_EQ(pool.shownSlots[0]->size, (Vector2i{99, 65}));
    EXPECT_FALSE(pool.findSlot("triage")->show) << "other categories start closed";

    // The "heal" tab: eight cards in catalogue order, six to a row.
    pool.onCommand(WindowCommandType::click, "heal");
    settle(pool);
    // Cell k lies at x = 182 + (k % 6) * 99 and y = 2 + (k / 6) * 65, the step being the slot
    // size. For k = 7, "triage", that is 182 + 99 = 281 and 2 + 65 = 67.
    const std::vector<std::pair<std::string, Vector2i>> cells = {{"InfantryHero", {182, 2}}, {"fxCommon", {281, 2}},
        {"fxUncommon", {380, 2}}, {"fxRare", {479, 2}}, {"fxPremium", {578, 2}}, {"fxOdd", {677, 2}},
        {"fxNegative", {182, 67}}, {"triage", {281, 67}}};
    // This has to be fatal, since the loop below indexes shownSlots by the expected cells.
    ASSERT_EQ(pool.shownSlots.size(), cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
        SCOPED_TRACE(cells[k].first);
        EXPECT_EQ(pool.shownSlots[k]->cardName, cells[k].first);
        EXPECT_EQ(pool.shownSlots[k]->position, cells[k].second);
        EXPECT_TRUE(pool.shownSlots[k]->show);
    }
    EXPECT_FALSE(pool.findSlot("bargainHire")->show) << "the old page closed";

    // The tab already shown changes nothing: no slot closes or opens again.
    const auto shownBefore = pool.shownSlots;
    pool.onCommand(WindowCommandType::click, "heal");
    EXPECT_EQ(pool.shownSlots, shownBefore);
    // Looked at without settling first, because settling would run the posted events and hide a
    // slot that had been closed or opened again.
    for (const auto& slot : pool.shownSlots)
        EXPECT_TRUE(slot->postedEvents.empty()) << slot->cardName;

    // Other clicks go on to the builder's parent; commands of other kinds stop at the pool.
    pool.onCommand(WindowCommandType::escape, "heal");
    pool.onCommand(WindowCommandType::enter, "somewhere");
    EXPECT_TRUE(parent->heard.empty());
    pool.onCommand(WindowCommandType::click, "somewhere");
    ASSERT_EQ(parent->heard.size(), 1u);
    EXPECT_EQ(parent->heard[0].second, "somewhere");
    EXPECT_EQ(pool.category, "heal");
}

// Runs the same steps on both pools. They differ after clear(): the constructed pool keeps a slot
// for each catalogue card at 0 copies, while the sealed pool has only the slots that addCard made
// since.
TEST_F(DeckBuildingTest, FreeCopiesCountDownInBothPoolsAndACardIsOfferedEvenAtZero)
{
    for (const std::string kind : {"constructed", "sealed"}) {
        SCOPED_TRACE(kind);
        const auto made = builder(kind);
        ASSERT_TRUE(made);
        Inventory& pool = *made->inventory;
        std::vector<std::string> offered;
        pool.cardSelected.connect([&](const std::string& code) { offered.push_back(code); });

        pool.clear();
        EXPECT_FALSE(pool.addCard("", 2));
        EXPECT_FALSE(pool.takeCard("fxRare")) << "nothing given yet";
        ASSERT_TRUE(pool.addCard("fxRare", 2));
        const auto slot = kind == "sealed" ? sealed(*made).findSlot("fxRare") : constructed(*made).findSlot("fxRare");
        ASSERT_TRUE(slot);
        struct Step {
            bool taken;
            const char* text;
            bool countShown;
        };
        settle(*slot);
        EXPECT_EQ(slot->countText->text, "2");
        // Starting from two copies, the first take leaves 1, the second leaves 0, hides the count
        // and dims the picture, and the third is refused and changes nothing.
        for (const Step step : {Step{true, "1", true}, Step{true, "0", false}, Step{false, "0", false}}) {
            EXPECT_EQ(pool.takeCard("fxRare"), step.taken);
            settle(*slot);
            EXPECT_EQ(slot->countText->text, step.text);
            EXPECT_EQ(slot->countText->show, step.countShown);
            EXPECT_EQ(dimmed(*slot), !step.countShown);
        }
        // Its count is 0 by now and it is still offered: selectCard asks only whether the pool has
        // the card. Refusing a card with no free copy is left to the builder.
        pool.selectCard("fxRare");
        pool.selectCard("fxCommon"); // not in the sealed pool; in the catalogue at 0 copies
        EXPECT_EQ(offered, kind == "sealed" ? Names{"fxRare"} : (Names{"fxRare", "fxCommon"}));

        // The pointed card is shown in front of the slots and closes when the mouse leaves.
        slot->onMouseOverStart();
        EXPECT_TRUE(pool.card->show);
        EXPECT_TRUE(pool.card->moveToFront);
        EXPECT_EQ(pool.card->nameText->text, "RARE ONE");
        slot->onMouseOffStart();
        // The close is read only after the card's posted events have run.
        settle(*pool.card);
        EXPECT_FALSE(pool.card->show);
    }
}

TEST_F(DeckBuildingTest, TheSealedPoolLaysCardsOutInTheOrderTheyCameAndClearTakesItsSlotsAway)
{
    const auto made = builder("sealed");
    ASSERT_TRUE(made);
    InventorySealed& pool = sealed(*made);
    EXPECT_FALSE(pool.addCard("noSuchCard", 1)) << "no definition, no slot";
    pool.clear();
    const Names order = {"triage", "barrage", "fxCommon", "fxUncommon", "fxRare", "fxPremium", "fxOdd", "fxNegative",
        "InfantryHero"};
    for (const std::string& code : order)
        ASSERT_TRUE(pool.addCard(code, 1)) << code;
    ASSERT_TRUE(pool.addCard("barrage", 2));
    // The count went from 1 to 1 + 2 = 3 in the slot it already had, so the cells of the later
    // cards did not shift.
    ASSERT_EQ(pool.slotMap.size(), order.size()) << "barrage again only raised its count";
    EXPECT_EQ(pool.findSlot("barrage")->count, 3);
    for (size_t k = 0; k < order.size(); ++k) {
        const auto slot = pool.findSlot(order[k]);
        SCOPED_TRACE(order[k]);
        // Signed on purpose: a size_t in the braces below would be a narrowing conversion, which
        // list initialisation rejects.
        const auto n = static_cast<int32_t>(k);
        // Eight to a row here, filled from the left. For n = 3 this gives 8 + 3 * 99 = 305 and y =
        // 36.
        EXPECT_EQ(slot->position, (Vector2i{8 + (n % 8) * 99, 36 + (n / 8) * 65}));
        EXPECT_EQ(slot->getParent(), &pool);
    }
    EXPECT_EQ(pool.findSlot("InfantryHero")->position, (Vector2i{8, 101})) << "the ninth starts the second row";

    // Cleared, the old slots leave the window and the next card takes the first cell again.
    const auto oldTriage = pool.findSlot("triage");
    pool.clear();
    EXPECT_EQ(oldTriage->getParent(), nullptr);
    // Counted by type because the pool may have children that are not card slots.
    size_t slotChildren = 0;
    for (const auto& child : pool.getChildren())
        slotChildren += std::dynamic_pointer_cast<CardInventorySlot>(child) ? 1 : 0;
    EXPECT_EQ(slotChildren, 0u);
    ASSERT_TRUE(pool.addCard("fxOdd", 1));
    EXPECT_EQ(pool.findSlot("fxOdd")->position, (Vector2i{8, 36}));
}

// Each case sets up a record and a tray, picks one card in the pool and compares the tray and the
// free count afterwards. In the refused cases other than "no copy free" the picked card still has
// a free copy, so only the full tray or the deck rule can be the reason.
TEST_F(DeckBuildingTest, APickedCardMovesOneCopyIntoTheFirstEmptySlotWhenTheRulesAllow)
{
    const auto made = builder("constructed");
    ASSERT_TRUE(made);
    Inventory& pool = *made->inventory;
    struct Case {
        const char* why;
        Names deck;                  // the tray before, cards taken from the pool
        std::map<std::string, int> free; // free copies besides the deck's
        const char* picked;
        Names after;
    };
    const Case cases[] = {
        {"into the first gap", {"fxRare", "", "triage", ""}, {{"fxCommon", 1}}, "fxCommon", {"fxRare", "fxCommon", "triage", ""}},
        {"a third copy", {"fxRare", "fxRare", "", ""}, {{"fxRare", 1}}, "fxRare", {"fxRare", "fxRare", "fxRare", ""}},
        {"no copy free", {"", "", "", ""}, {{"fxCommon", 0}}, "fxCommon", {"", "", "", ""}},
        {"a full tray", {"fxRare", "fxOdd", "triage", "fxCommon"}, {{"fxUncommon", 1}}, "fxUncommon",
            {"fxRare", "fxOdd", "triage", "fxCommon"}},
        {"a fourth copy", {"fxRare", "fxRare", "fxRare", ""}, {{"fxRare", 1}}, "fxRare", {"fxRare", "fxRare", "fxRare", ""}},
        {"a second hero", {"InfantryHero", "", "", ""}, {{"InfantryHero", 1}}, "InfantryHero",
            {"InfantryHero", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        InventoryRecord record;
        // setDeck takes its cards out of the pool, so the record must own the deck's copies as
        // well as the free ones. For "a third copy" that is 2 + 1 = 3 owned, 1 free once the deck
        // is set, and 0 after the pick.
        for (const std::string& code : c.deck)
            if (!code.empty())
                ++record.cards[code];
        for (const auto& [code, n] : c.free)
            record.cards[code] += n;
        // The inventory has to come before the deck: it empties the tray left by the previous case
        // and fills the pool that setDeck draws from.
        made->onGetPlayerInventory(500, record);
        made->setDeck(c.deck);
        ASSERT_EQ(made->getCardNames(), c.deck);
        const int before = count(pool, c.picked);
        pool.selectCard(c.picked);
        EXPECT_EQ(made->getCardNames(), c.after);
        // A pick that moved a card costs exactly one free copy, and a refused one costs none.
        EXPECT_EQ(count(pool, c.picked), c.after == c.deck ? before : before - 1);
    }
}

TEST_F(DeckBuildingTest, TrayClicksClearAndNewDecksGiveEveryCopyBack)
{
    const auto made = builder("constructed");
    ASSERT_TRUE(made);
    Inventory& pool = *made->inventory;
    made->onGetPlayerInventory(500, owned({{"fxRare", 2}, {"triage", 1}, {"fxCommon", 3}}));

    // Positions are kept: the second code is not in the pool, so slot 1 stays empty.
    made->setDeck({"fxRare", "fxOdd", "triage"});
    EXPECT_EQ(made->getCardNames(), (Names{"fxRare", "", "triage", ""}));
    EXPECT_EQ(count(pool, "fxRare"), 1);
    EXPECT_EQ(count(pool, "triage"), 0);

    // A click on a tray card gives it back.
    made->deck->onSlotClicked("triage", 2);
    EXPECT_EQ(made->getCardNames(), (Names{"fxRare", "", "", ""}));
    EXPECT_EQ(count(pool, "triage"), 1);

    // A deck longer than the tray: the codes past the last slot stay in the pool.
    made->setDeck({"fxCommon", "fxCommon", "", "fxRare", "fxCommon", "fxRare"});
    EXPECT_EQ(made->getCardNames(), (Names{"fxCommon", "fxCommon", "", "fxRare"}));
    EXPECT_EQ(count(pool, "fxCommon"), 1);
    EXPECT_EQ(count(pool, "fxRare"), 1);
    // The 6 is the length of the list passed in, with the empty code counted too.
    EXPECT_NE(bench.trace().find("6 cards for 4 slots, the rest left out"), std::string::npos);

    // "save" and "cancel" only tell; "clear" returns every card.
    int saved = 0;
    int cancelled = 0;
    made->saved.connect([&] { ++saved; });
    made->cancelled.connect([&] { ++cancelled; });
    made->onCommand(WindowCommandType::click, "save");
    made->onCommand(WindowCommandType::click, "cancel");
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(made->getCardNames(), (Names{"fxCommon", "fxCommon", "", "fxRare"}));
    made->onCommand(WindowCommandType::click, "clear");
    EXPECT_EQ(made->getCardNames(), (Names{"", "", "", ""}));
    EXPECT_EQ(count(pool, "fxCommon"), 3);
    EXPECT_EQ(count(pool, "fxRare"), 2);
    for (const auto& [type, name] : parent->heard)
        EXPECT_NE(type, WindowCommandType::click) << name << ": the builder keeps its own clicks";

    // The inventory reply empties the tray and refills the pool in card order.
    made->setDeck({"fxRare"});
    // The new record replaces the old holdings rather than adding to them: the fxRare lying in the
    // tray is not given back to the pool, whose count for it ends at 0.
    made->onGetPlayerInventory(500, owned({{"triage", 2}, {"fxOdd", 1}}));
    EXPECT_EQ(made->getCardNames(), (Names{"", "", "", ""}));
    EXPECT_EQ(count(pool, "fxRare"), 0);
    EXPECT_EQ(count(pool, "triage"), 2);
    const auto sealedBuilder = builder("sealed");
    ASSERT_TRUE(sealedBuilder);
    // The record's map goes through its codes alphabetically, so barrage, fxOdd and triage take
    // the first three cells at x = 8, 107 and 206, whatever order they are written in here.
    sealedBuilder->onGetPlayerInventory(500, owned({{"triage", 2}, {"fxOdd", 1}, {"barrage", 1}}));
    EXPECT_EQ(sealed(*sealedBuilder).findSlot("barrage")->position, (Vector2i{8, 36}));
    EXPECT_EQ(sealed(*sealedBuilder).findSlot("fxOdd")->position, (Vector2i{107, 36}));
    EXPECT_EQ(sealed(*sealedBuilder).findSlot("triage")->position, (Vector2i{206, 36}));
}

// Checks the real page definition instead of the test ones. The slot count of cardPanel is the
// reference that the trays of both builders and of the deck selector are held against.
TEST_F(DeckBuildingTest, TheShippedDeckPageHasTwoBuildersAndASelectorWhoseTraysAllHoldTheSameSlots)
{
    std::shared_ptr<CurrentDeckDlg> deckPage;
    ASSERT_TRUE(PersistableFactory::instance()->restore(CurrentDeckDlg::definitionName, deckPage)) << bench.trace();
    ASSERT_TRUE(deckPage);
    ASSERT_TRUE(deckPage->cardPanel);
    const int32_t slots = deckPage->cardPanel->slotCount;
    EXPECT_GT(slots, 0);
    std::vector<std::shared_ptr<CardTray>> trays = {deckPage->deckBuilderSealed->deck, deckPage->deckBuilderConstructed->deck};
    for (const auto& deckSlot : deckPage->deckSelector->slots)
        trays.push_back(deckSlot->cardTray);
    EXPECT_EQ(trays.size(), 6u) << "two builders and four deck slot windows";
    for (const auto& tray : trays) {
        EXPECT_EQ(tray->slotCount, slots);
        // slotCount is the number in the definition and slots holds what was built from it, so
        // both are compared.
        EXPECT_EQ(tray->slots.size(), static_cast<size_t>(slots));
    }

    // The constructed builder's pool has a tab per category; the sealed one is a sealed pool.
    auto& pool = constructed(*deckPage->deckBuilderConstructed);
    for (const char* category : InventoryConstructed::categories) {
        std::shared_ptr<Window> tab;
        EXPECT_TRUE(pool.findChild(category, tab)) << category;
    }
    EXPECT_EQ(pool.category, "discountUnits");
    // A pointer cast, so the wrong kind of pool fails this check instead of throwing as sealed()
    // would.
    EXPECT_NE(dynamic_cast<InventorySealed*>(deckPage->deckBuilderSealed->inventory.get()), nullptr);
    for (const char* child : {"submit", "modify", "surrender", "back", "chooseDeck"}) {
        std::shared_ptr<Window> found;
        EXPECT_TRUE(deckPage->findChild(child, found)) << child;
    }
    for (const char* child : {"page1", "page2", "cancel"}) {
        std::shared_ptr<Window> found;
        EXPECT_TRUE(deckPage->deckSelector->findChild(child, found)) << child;
    }
}

} // namespace
