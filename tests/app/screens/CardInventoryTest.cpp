// The collection grid "ui/deck/inventory" and its slots "ui/deck/cardInventorySlot" from
// Vantorix.bar: one slot per catalogue card on the 16-column grid, a code without definition
// keeping its cell, the count shown or hidden with the picture dimmed at 0, the detail following
// the mouse and a click reported as the chosen card.
#include "app/screens/CardInventory.h"
#include "brask/InputHandlerStack.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/materials/UiTextureDisabledDef.h"
#include "support/RecordingInputHandler.h"
#include "support/ScreenBench.h"
#include "ui/WindowTexture.h"
#include "world/cards/CardCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// A grid over a short catalogue whose second code has no card.
const BarPacker::Member shortGrid{"definitions/ui/test/shortInventory.bpf",
    "A0\nobject CardInventory {\n    name = \"shortInventory\";\n"
    "    catalogue = object CardCatalogue { cards = array { \"barrage\"; \"noSuchCard\"; \"triage\"; } }\n"
    "    card = defined ui/deck/cardDetail;\n}\n"};

// Each test starts its own bench in local mode with the short grid packed in beside the shipped
// definitions, so both the full inventory and the three-code one can be restored by name.
class CardInventoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        options.extraMembers = {shortGrid};
        // A fatal failure in SetUp keeps the test body from running, so the tests below can rely
        // on a started bench.
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }
    // A failed restore is only recorded here and the pointer comes back as it was left, so each
    // caller asserts on the result before using it.
    std::shared_ptr<CardInventory> restore(const std::string& definition)
    {
        std::shared_ptr<CardInventory> grid;
        EXPECT_TRUE(PersistableFactory::instance()->restore(definition, grid)) << bench.trace();
        return grid;
    }
    // Compares the slot's material with the one the disabled definition yields for the same
    // texture, so the check does not depend on which card is pictured. A slot whose visual is
    // empty or no WindowTexture counts as not dimmed.
    static bool dimmed(const CardInventorySlot& slot)
    {
        const auto picture = std::dynamic_pointer_cast<WindowTexture>(slot.visual);
        return picture && picture->material == UiTextureDisabledDef(picture->texture).getMaterial();
    }

    ScreenBench bench;
};

TEST_F(CardInventoryTest, EveryCatalogueCardHasASlotOnTheSixteenColumnGrid)
{
    const auto grid = restore(CardInventory::definitionName);
    ASSERT_TRUE(grid);
    std::shared_ptr<CardCatalogue> catalogue;
    // The catalogue is restored on its own as the expected list, so the test follows the shipped
    // cards instead of a number written here.
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/catalogue", catalogue) && catalogue);
    EXPECT_EQ(grid->cardCodes(), catalogue->cards);
    // Fatal because the loop indexes the catalogue by slot number.
    ASSERT_EQ(grid->slots.size(), catalogue->cards.size());
    for (size_t i = 0; i < grid->slots.size(); ++i) {
        const auto& slot = *grid->slots[i];
        SCOPED_TRACE(catalogue->cards[i]);
        EXPECT_EQ(slot.cardName, catalogue->cards[i]);
        EXPECT_FALSE(slot.category.empty());
        EXPECT_EQ(slot.count, 0);
        EXPECT_TRUE(dimmed(slot)) << "none owned";
        EXPECT_EQ(slot.getParent(), grid.get());
        const auto n = static_cast<int32_t>(i);
        // Cells are 40 apart, with the column from the remainder and the row from the quotient:
        // slot 17 gives 17 % 16 = 1 and 17 / 16 = 1, so (40, 40).
        EXPECT_EQ(slot.position, (Vector2i{(n % 16) * 40, (n / 16) * 40}));
    }
    // The end of the first row and the start of the second as plain numbers, independent of the
    // formula above. The catalogue must hold at least 17 cards for these two lines.
    EXPECT_EQ(grid->slots[15]->position, (Vector2i{600, 0}));
    EXPECT_EQ(grid->slots[16]->position, (Vector2i{0, 40}));
    // Hiding happens through a posted event, so the queue is run by hand here instead of stepping
    // a frame.
    grid->card->executePostedEvents();
    EXPECT_FALSE(grid->card->show) << "the detail starts hidden";

    // A second restore builds nothing again.
    const size_t children = grid->getChildren().size();
    // The child count is compared as well as the slots, because slots added twice to the tree
    // would not show in the slot list alone.
    ASSERT_TRUE(grid->onRestored());
    EXPECT_EQ(grid->slots.size(), catalogue->cards.size());
    EXPECT_EQ(grid->getChildren().size(), children);
}

TEST_F(CardInventoryTest, ACodeWithoutDefinitionKeepsItsCellWithAnEmptySlot)
{
    // The unknown code stands in the middle on purpose: if its cell were dropped, "triage" would
    // move from x 80 to x 40.
    const auto grid = restore("ui/test/shortInventory");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->slots.size(), 3u);
    EXPECT_EQ(grid->slots[0]->cardName, "barrage");
    EXPECT_EQ(grid->slots[1]->cardName, "");
    EXPECT_EQ(grid->slots[1]->count, 0);
    EXPECT_EQ(grid->slots[1]->category, "");
    EXPECT_EQ(grid->slots[2]->cardName, "triage");
    EXPECT_EQ(grid->slots[1]->position, (Vector2i{40, 0}));
    EXPECT_EQ(grid->slots[2]->position, (Vector2i{80, 0}));
    // The code stays listed in cardCodes, yet no slot answers to it, since the slot in its cell
    // has an empty name.
    EXPECT_EQ(grid->findSlot("noSuchCard"), nullptr);
    EXPECT_EQ(grid->cardCodes(), (std::vector<std::string>{"barrage", "noSuchCard", "triage"}));
}

TEST_F(CardInventoryTest, TheCountShowsAboveZeroWithThePictureUndimmed)
{
    const auto grid = restore("ui/test/shortInventory");
    ASSERT_TRUE(grid);
    auto& slot = *grid->slots[0];
    struct Case {
        int32_t count;
        const char* text;
        bool shown;
    };
    // One slot goes through 3, 0 and 1 in turn, so a picture that stayed dimmed after 0 would fail
    // at 1. The text is set to "0" even while it is hidden.
    for (const Case c : {Case{3, "3", true}, Case{0, "0", false}, Case{1, "1", true}}) {
        SCOPED_TRACE(c.count);
        slot.count = c.count;
        slot.refreshCount();
        slot.countText->executePostedEvents();
        EXPECT_EQ(slot.countText->text, c.text);
        EXPECT_EQ(slot.countText->show, c.shown);
        EXPECT_EQ(dimmed(slot), !c.shown);
    }
    // A new slot given a card without definition: no name, count 0.
    std::shared_ptr<CardInventorySlot> fresh;
    ASSERT_TRUE(PersistableFactory::instance()->restore(CardInventorySlot::definitionName, fresh) && fresh);
    // The count is set to 5 first so that the 0 below can only come from the failed setCard.
    fresh->count = 5;
    EXPECT_FALSE(fresh->setCard("noSuchCard"));
    EXPECT_EQ(fresh->cardName, "");
    EXPECT_EQ(fresh->count, 0);
    EXPECT_EQ(fresh->category, "");
}

TEST_F(CardInventoryTest, TheMouseOpensTheDetailAndAClickPopsToBaseThenSelectsTheCard)
{
    const auto grid = restore("ui/test/shortInventory");
    ASSERT_TRUE(grid);
    std::vector<std::string> selected;
    bool poppedFirst = false;
    const auto log = std::make_shared<HandlerLog>();
    const auto above = std::make_shared<RecordingInputHandler>("above", log);
    // This runs inside onMouseDown. Pending stack changes are applied first, so if "above" is gone
    // by then, the pop was requested before the signal was sent.
    grid->cardSelected.connect([&](const std::string& name) {
        selected.push_back(name);
        InputHandlerStack::instance()->processPending();
        const auto& stack = InputHandlerStack::instance()->handlers();
        poppedFirst = std::find(stack.begin(), stack.end(), above) == stack.end();
    });
    auto& slot = *grid->slots[2];
    slot.onMouseOverStart();
    EXPECT_TRUE(grid->card->show);
    EXPECT_TRUE(grid->card->moveToFront);
    EXPECT_EQ(grid->card->nameText->text, "TRIAGE");
    EXPECT_EQ(slot.getState(), ButtonState::highlighted);

    InputHandlerStack::instance()->pushHandler(above);
    // Applies the push, so that "above" is on the stack before the click has to remove it.
    InputHandlerStack::instance()->processPending();
    bool capture = false;
    bool focus = false;
    // Emptied so that whatever is queued after the press was posted by the press.
    slot.postedEvents.clear();
    slot.onMouseDown(capture, focus);
    EXPECT_EQ(selected, std::vector<std::string>{"triage"});
    EXPECT_TRUE(poppedFirst);
    EXPECT_TRUE(slot.postedEvents.empty()) << "no activate";

    slot.onMouseOffStart();
    grid->card->executePostedEvents();
    EXPECT_FALSE(grid->card->show);

    // A disabled slot still reports the mouse but changes no state and ignores clicks.
    std::vector<std::string> heard;
    // Connected only now, so that the list holds just what the disabled slot reports.
    slot.slotMouseOn.connect([&](const std::string& name) { heard.push_back("on " + name); });
    slot.slotMouseOff.connect([&] { heard.push_back("off"); });
    slot.setEnabled(false);
    slot.onMouseOverStart();
    slot.onMouseDown(capture, focus);
    slot.onMouseOffStart();
    EXPECT_EQ(slot.getState(), ButtonState::disabled);
    EXPECT_EQ(heard, (std::vector<std::string>{"on triage", "off"}));
    // Still the one selection from the click made while the slot was enabled.
    EXPECT_EQ(selected.size(), 1u);
}

} // namespace
