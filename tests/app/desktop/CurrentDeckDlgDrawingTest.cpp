// The shipped first-turn deck page drawn on Mesa over an 800 x 600 screen, with the cards'
// pictures: centred, its accent band along the top edge, its title inked inside the title line;
// the detail of the card under the pointer drawn over the deck's row.
#include "CardPicturesDrawingTest.h"
#include "app/game/GameFlowState.h"
#include "app/screens/CardTray.h"
#include "app/screens/CurrentDeckDlg.h"
#include "brask/io/PersistableFactory.h"
#include "ui/WindowColor.h"
#include "world/HexState.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace currentDeckDlgDrawingTest {

class CurrentDeckDlgDrawingTest : public test::CardPicturesDrawingTest {
protected:
    CurrentDeckDlgDrawingTest() : CardPicturesDrawingTest(800, 600) {}
    void TearDown() override
    {
        page.reset();
        GameContext::instance()->reset();
        GameFlowState& flow = *GameFlowState::instance();
        flow.clientState = ClientState::Start;
        flow.surrenderPending = false;
        CardPicturesDrawingTest::TearDown();
    }

    std::shared_ptr<CurrentDeckDlg> page;
};

TEST_F(CurrentDeckDlgDrawingTest, ThePageIsCentredWithItsAccentBandAndTitle)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore(CurrentDeckDlg::definitionName, page)) << trace();
    ASSERT_TRUE(page);
    std::shared_ptr<Window> accent;
    std::shared_ptr<Window> title;
    ASSERT_TRUE(page->findChild("accent", accent) && accent);
    ASSERT_TRUE(page->findChild("title", title) && title);
    const Image picture = drawOnScreen(page);
    savePicture(picture, "page");

    // Centred on the screen, black around it.
    const platform::Rect& r = page->absoluteRect;
    EXPECT_EQ(r.left + r.right, 800);
    EXPECT_EQ(r.top + r.bottom, 600);
    EXPECT_EQ(picture.at(r.left - 3, (r.top + r.bottom) / 2), 0xff000000u);
    EXPECT_EQ(picture.at((r.left + r.right) / 2, r.bottom + 3), 0xff000000u);

    // The accent band's own colour in the middle of its run, the page's dark colour below it.
    const auto band = std::dynamic_pointer_cast<WindowColor>(accent->visual);
    ASSERT_TRUE(band);
    const platform::Rect& a = accent->absoluteRect;
    EXPECT_TRUE(colourNear(picture.at(a.left + 40, (a.top + a.bottom) / 2), test::argbOf(band->color), 10))
        << std::hex << picture.at(a.left + 40, (a.top + a.bottom) / 2);
    const uint32_t below = picture.at(r.left + 6, r.bottom - 6);
    EXPECT_LT((below >> 16) & 0xFF, 0x40u) << std::hex << below;

    // The title written inside its line.
    const test::InkBox ink = test::inkWithin(picture, title->absoluteRect);
    EXPECT_GT(ink.count, 80);
    EXPECT_GT(ink.right - ink.left, 120);
}

// The card under the pointer is shown in front of the deck's row: laid over the row (where a tray
// whose definition does not place it puts it; the page's own places it beside), nothing of the row
// is drawn over it, its title least of all. The same page with the row's slots hidden draws the
// detail's title the same.
TEST_F(CurrentDeckDlgDrawingTest, TheCardDetailIsDrawnOverTheDecksRow)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore(CurrentDeckDlg::definitionName, page)) << trace();
    ASSERT_TRUE(page && page->cardPanel && page->cardPanel->card);
    CardTray& tray = *page->cardPanel;
    tray.setCardNames({"barrage", "triage", "fieldMedic", "barrage", "triage", "fieldMedic", "barrage", "triage"});
    ASSERT_EQ(tray.getCardNames()[7], "triage") << trace();
    tray.card->position = {0, 0};
    tray.onSlotMouseOn("triage");
    // Its opening played out.
    drawOnScreen(page);
    for (int i = 0; i < 10; ++i)
        root->update(0.1f, screenRect);
    const Image over = drawOnScreen(page);
    savePicture(over, "cardDetail");
    const CardDetail& detail = *tray.card;
    ASSERT_TRUE(detail.isShownInTree());
    ASSERT_TRUE(detail.nameText);
    const platform::Rect title = detail.nameText->absoluteRect;
    // The title's line lies over slots of the row.
    bool overSlots = false;
    for (const auto& slot : tray.slots) {
        const platform::Rect& r = slot->absoluteRect;
        overSlots = overSlots || (r.left < title.right && title.left < r.right && r.top < title.bottom && title.top < r.bottom);
    }
    ASSERT_TRUE(overSlots) << "the detail is not over the row here: nothing to show";
    EXPECT_GT(test::inkWithin(over, title).count, 20) << "the title is written";

    for (const auto& slot : tray.slots)
        slot->setShown(false, false);
    const Image alone = drawOnScreen(page);
    savePicture(alone, "cardDetailAlone");
    int differing = 0;
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.right; ++x)
            differing += colourNear(over.at(x, y), alone.at(x, y), 4) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "pixels of the title's line drawn over by the row";
}

// Once the game is surrendered the page says so in its title line and draws every button but Back
// as off: Submit, Modify, Choose and Surrender change their look, Back keeps its own.
TEST_F(CurrentDeckDlgDrawingTest, ASurrenderedPageSaysSoAndDrawsAllButBackOff)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore(CurrentDeckDlg::definitionName, page)) << trace();
    ASSERT_TRUE(page);
    std::shared_ptr<Window> title;
    ASSERT_TRUE(page->findChild("title", title) && title);
    // The page stands over a game's deck turn, as the program opens it: its buttons follow the
    // game's rules, which offer submitting and surrendering until the surrender is marked. An offline
    // game's: an online surrender is also off while no connection is up.
    GameContext::instance()->gameId = 7;
    GameContext::instance()->localGame = true;
    GameContext::instance()->editState = std::make_unique<HexState>();
    GameFlowState::instance()->clientState = ClientState::EditDeck;
    const Image before = drawOnScreen(page);
    GameFlowState::instance()->surrenderPending = true;
    page->onSurrendered();
    const Image after = drawOnScreen(page);
    savePicture(after, "surrendered");

    // The new title is written inside its line, and not as the old one was.
    const platform::Rect& t = title->absoluteRect;
    EXPECT_GT(test::inkWithin(after, t).count, 80);
    int titleChanged = 0;
    for (int y = t.top; y < t.bottom; ++y)
        for (int x = t.left; x < t.right; ++x)
            titleChanged += colourNear(before.at(x, y), after.at(x, y), 8) ? 0 : 1;
    EXPECT_GT(titleChanged, 40);

    // Each button's face a little inside its left edge, clear of its label.
    const auto face = [](const Image& picture, const Window& button) {
        const platform::Rect& r = button.absoluteRect;
        return picture.at(r.left + 4, (r.top + r.bottom) / 2);
    };
    for (const char* name : {"submit", "modify", "chooseDeck", "surrender", "back"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<Window> button;
        ASSERT_TRUE(page->findDescendant(name, button) && button);
        const bool off = std::string(name) != "back";
        EXPECT_EQ(colourNear(face(before, *button), face(after, *button), 8), !off)
            << std::hex << face(before, *button) << " then " << face(after, *button);
    }
    GameContext::instance()->localGame = false;
}

} // namespace currentDeckDlgDrawingTest
} // namespace vx
