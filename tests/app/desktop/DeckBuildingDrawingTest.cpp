// The deck building windows drawn on Mesa from the shipped definitions, with the cards' pictures
// as the client loads them: the constructed builder on its "heal" tab with two cards in its tray
// (the cards' cells and tray slots drawn with their pictures, the empty slots the tray's own
// colour, the tab's caption inked), and the deck selector's second page with two saved decks and
// two padlocked slots (the deck names inked, the padlock's brass over exactly the locked slots).
// Each picture is written to the test-output folder.
#include "CardPicturesDrawingTest.h"
#include "app/SessionRecords.h"
#include "app/game/CardDefinition.h"
#include "app/screens/DeckBuilder.h"
#include "app/screens/DeckSelector.h"
#include "app/screens/InventoryConstructed.h"
#include "brask/io/PersistableFactory.h"
#include "ui/WindowColor.h"
#include "ui/WindowCommandType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace deckBuildingDrawingTest {

class DeckBuildingDrawingTest : public test::CardPicturesDrawingTest {
protected:
    DeckBuildingDrawingTest() : CardPicturesDrawingTest(1024, 768) {}
    void TearDown() override
    {
        builder.reset();
        selector.reset();
        SessionRecords::instance()->stats = {};
        CardPicturesDrawingTest::TearDown();
    }
    static void settle(Window& window)
    {
        window.executePostedEvents();
        for (const auto& child : window.getChildren())
            settle(*child);
    }
    // The colour at the rectangle's centre.
    static uint32_t centre(const Image& picture, const platform::Rect& r)
    {
        return picture.at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static uint32_t colourOf(const std::shared_ptr<WindowVisual>& visual)
    {
        const auto colour = std::dynamic_pointer_cast<WindowColor>(visual);
        return colour ? test::argbOf(colour->color) : 0;
    }

    std::shared_ptr<DeckBuilder> builder;
    std::shared_ptr<DeckSelector> selector;
};

TEST_F(DeckBuildingDrawingTest, TheConstructedBuilderOnTheHealTabWithTwoCardsInItsTray)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/deck/deckBuilderConstructed", builder)) << trace();
    ASSERT_TRUE(builder);
    auto& pool = dynamic_cast<InventoryConstructed&>(*builder->inventory);
    InventoryRecord owned;
    owned.cards = {{"fieldMedic", 2}, {"triage", 1}, {"barrage", 2}};
    builder->onGetPlayerInventory(500, owned);
    pool.onCommand(WindowCommandType::click, "heal");
    pool.selectCard("triage");
    pool.selectCard("fieldMedic");
    builder->deckName->setText("Medics");
    ASSERT_EQ(builder->getCardNames()[0], "triage") << trace();
    ASSERT_EQ(builder->getCardNames()[1], "fieldMedic");
    settle(*builder);
    const Image picture = drawOnScreen(builder);
    savePicture(picture, "constructedBuilder");

    // The tray: two slots hold the cards' pictures, the others show the tray's own colour.
    const uint32_t trayColour = colourOf(builder->deck->visual);
    for (size_t i = 0; i < builder->deck->slots.size(); ++i) {
        SCOPED_TRACE(i);
        const uint32_t seen = centre(picture, builder->deck->slots[i]->absoluteRect);
        EXPECT_EQ(colourNear(seen, trayColour, 12), i >= 2) << std::hex << seen;
    }
    // The "heal" page: a cell per heal card of the catalogue; the one with a free copy shows its
    // picture over the pool's colour, the cards of other categories are not drawn.
    ASSERT_EQ(pool.shownSlots.size(), 3u);
    const uint32_t poolColour = colourOf(pool.visual);
    EXPECT_EQ(pool.findSlot("fieldMedic")->count, 1);
    EXPECT_FALSE(colourNear(centre(picture, pool.findSlot("fieldMedic")->absoluteRect), poolColour, 12));
    const platform::Rect beyond{pool.shownSlots[2]->absoluteRect.right + 10, pool.shownSlots[2]->absoluteRect.top,
        pool.shownSlots[2]->absoluteRect.right + 90, pool.shownSlots[2]->absoluteRect.bottom};
    EXPECT_TRUE(colourNear(centre(picture, beyond), poolColour, 12)) << "the fourth cell is empty";

    // The tab captions are written.
    std::shared_ptr<Window> heal;
    ASSERT_TRUE(pool.findChild("heal", heal) && heal);
    EXPECT_GT(test::inkWithin(picture, heal->absoluteRect).count, 10);
}

TEST_F(DeckBuildingDrawingTest, TheSelectorsSecondPageShowsTwoDecksAndTwoPadlockedSlots)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/deck/deckSelector", selector)) << trace();
    ASSERT_TRUE(selector);
    SessionRecords::instance()->stats.extraDeckSlots = 2;
    std::vector<DeckRecord> decks;
    for (int i = 0; i < 6; ++i)
        decks.push_back({"Deck number " + std::to_string(i), {"barrage", "triage", "warChest"}});
    selector->onGetPlayerDecks(decks);
    selector->onCommand(WindowCommandType::click, "page2");
    settle(*selector);
    const Image picture = drawOnScreen(selector);
    savePicture(picture, "selector");

    ASSERT_EQ(selector->slots.size(), 4u);
    std::shared_ptr<Window> body;
    ASSERT_TRUE(selector->slots[0]->padlock->findChild("body", body) && body);
    const uint32_t brass = colourOf(body->visual);
    for (size_t w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        const DeckSlot& window = *selector->slots[w];
        const bool locked = w >= 2;
        // The padlock's brass where its body lies, in the locked windows only.
        std::shared_ptr<Window> lockBody;
        ASSERT_TRUE(window.padlock->findChild("body", lockBody) && lockBody);
        const platform::Rect& b = lockBody->absoluteRect;
        const uint32_t seen = picture.at(b.left + 6, b.top + 6);
        EXPECT_EQ(colourNear(seen, brass, 16), locked) << std::hex << seen;
        // The deck's name inked in the open windows; the locked ones hold no deck.
        const int ink = test::inkWithin(picture, window.deckName->absoluteRect).count;
        if (locked)
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 40);
        // The first tray slot: a card picture in the open windows, the tray darkened in the locked.
        const uint32_t firstSlot = centre(picture, window.cardTray->slots[0]->absoluteRect);
        const uint32_t trayColour = colourOf(window.cardTray->visual);
        if (locked)
            EXPECT_LT(firstSlot & 0xFF, trayColour & 0xFF) << std::hex << firstSlot;
        else
            EXPECT_FALSE(colourNear(firstSlot, trayColour, 12)) << std::hex << firstSlot;
    }
}

} // namespace deckBuildingDrawingTest
} // namespace vx
