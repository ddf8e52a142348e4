// The purchase window in the root screen over the turn-editing field: the local player's bunker
// sells tanks (150 gold) and she has 500 gold.

#include "TurnEditingTest.h"

#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/UndoStack.h"
#include "app/screens/Purchase.h"
#include "app/screens/UnitMenu2.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessCursor.h"
#include "world/BuyUnitOrder.h"

#include <gmock/gmock.h>

namespace vx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opens the window the way the game does, by selecting the seller in turn editing, and works its
// buttons through the window manager, so that hit testing and hover are exercised too.
class PurchaseWindowTest : public TurnEditingTest {
protected:
    void SetUp() override
    {
        TurnEditingTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked for here before its objects are used.
        if (HasFatalFailure())
            return;
        // The menu has to be set before the unit is selected, since selecting is what fills the
        // window. The tank is listed twice to show that duplicates keep a button each.
        unit(ownBunker)->menu = {"tank", "truck", "tank"};
        screen->setMode(GameUiMode::EditTurn);
        screen->selectUnit(*unit(ownBunker));
        screen->updatePlayerInfo();
        settle();
        purchase = screen->purchaseMenu;
        ASSERT_NE(purchase, nullptr);
        ASSERT_NE(purchase->menu, nullptr);
    }

    // Goes through the window on each call, so after the seller is selected again it gives the new
    // buttons. Hold a copy of the shared_ptr to keep one button across such a change.
    const std::vector<std::shared_ptr<UnitMenuItem2>>& buttons() const { return purchase->menu->getItems(); }
    static platform::HeadlessCursor& cursor()
    {
        // The cast holds only while the tests run on the headless platform.
        return static_cast<platform::HeadlessCursor&>(platform::Platform::instance().cursor());
    }
    // The pointer moves onto the middle of the button, as the window manager sees a movement.
    void pointAt(const UnitMenuItem2& button)
    {
        const platform::Rect& r = button.absoluteRect;
        // Takes the middle of the button on the screen: edges at 10 and 50 would give 30.
        cursor().setPosition({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // The event's own numbers do not name the button's place; the window manager finds it from
        // the cursor set above, so the cursor must move first.
        WindowManager::instance()->handleInput({InputEvent::mouseMove, 1, 0, 0});
        ASSERT_EQ(WindowManager::instance()->mouseOver().get(), &button);
    }
    // Onto the bare field, away from every window.
    void pointAway()
    {
        // Two pixels in from the lower left corner: still on the screen, but over no window, as
        // the check below confirms.
        cursor().setPosition({windows.screen.left + 2, windows.screen.bottom - 2});
        WindowManager::instance()->handleInput({InputEvent::mouseMove, 1, 0, 0});
        ASSERT_EQ(WindowManager::instance()->mouseOver(), nullptr);
    }
    // A press and release over the button through the window manager, then whatever handler the
    // click pushed comes into effect.
    void clickButton(const UnitMenuItem2& button)
    {
        // The pointer has to be over the button before the press. The handler that a click pushes
        // waits until processPending, so without that call top() would not find it.
        pointAt(button);
        WindowManager::instance()->handleInput({InputEvent::leftDown, 0, 0, 0});
        WindowManager::instance()->handleInput({InputEvent::leftUp, 0, 0, 0});
        stack().processPending();
    }
    // The window's close has run its course.
    bool closed()
    {
        // Settling comes first because closing takes time; reading show straight away could miss a
        // close that is still under way.
        settle();
        return !purchase->show;
    }

    std::shared_ptr<Purchase> purchase;
};

TEST_F(PurchaseWindowTest, SelectingTheSellerListsEveryNameOnePerButtonInAColumn)
{
    EXPECT_TRUE(purchase->show);
    EXPECT_EQ(purchase->sellerId, ownBunker);
    ASSERT_EQ(buttons().size(), 3u);
    const int32_t h = buttons()[0]->size.y;
    for (size_t n = 0; n < buttons().size(); ++n) {
        // With a height of 20 the buttons would sit at y = 2, 22 and 42. The height is read from
        // the first button, so the test does not depend on the font or the artwork.
        EXPECT_EQ(buttons()[n]->position, Vector2i(2, static_cast<int32_t>(n) * h + 2)) << n;
        EXPECT_EQ(buttons()[n]->getParent(), purchase->menu.get());
    }
    EXPECT_EQ(buttons()[0]->name, "tank");
    EXPECT_EQ(buttons()[1]->name, "truck");
    EXPECT_EQ(buttons()[2]->name, "tank");
    EXPECT_EQ(buttons()[0]->cost->text, "150");
    EXPECT_EQ(buttons()[1]->cost->text, "80");
    EXPECT_EQ(buttons()[0]->unitName->text, unit(tank)->fullName);
    // The tank was restored once for both of its buttons.
    EXPECT_EQ(purchase->menu->getUnitCache().size(), 2u);

    // Selecting the seller again lists it afresh, from the cache.
    const auto cached = purchase->menu->getUnitCache().at("tank");
    screen->selectUnit(*unit(ownBunker));
    settle();
    EXPECT_EQ(buttons().size(), 3u);
    EXPECT_EQ(purchase->menu->getUnitCache().at("tank"), cached);
    EXPECT_EQ(purchase->menu->getChildren().size(), 3u) << "the old buttons have closed and left";
}

// Walks the gold across the tank's price of 150, from 500 to 149 and back to 150, and reads the
// font of each cost.
TEST_F(PurchaseWindowTest, CostsBeyondTheGoldAreInTheIsfFontAndEveryGoldChangeChoosesAgain)
{
    const auto& menu = *purchase->menu;
    EXPECT_EQ(menu.getGold(), 500);
    EXPECT_EQ(buttons()[0]->cost->getFont(), menu.costFont);
    // Gold is written straight into the state, so the menu learns of it only through
    // updatePlayerInfo. At 149 both tanks (150) are too dear while the truck (80) is not.
    state->findPlayer(local)->gold = 149;
    screen->updatePlayerInfo();
    EXPECT_EQ(buttons()[0]->cost->getFont(), menu.isfFont);
    EXPECT_EQ(buttons()[1]->cost->getFont(), menu.costFont);
    EXPECT_EQ(buttons()[2]->cost->getFont(), menu.isfFont);
    state->findPlayer(local)->gold = 150;
    screen->updatePlayerInfo();
    EXPECT_EQ(buttons()[0]->cost->getFont(), menu.costFont) << "a cost equal to the gold is affordable";
}

TEST_F(PurchaseWindowTest, PointingAtAButtonShowsTheUnitsCardAndNotesAndLeavingEmptiesThem)
{
    // A copy of the shared_ptr, so the same button can be examined before and after the pointer
    // leaves it.
    const auto tankButton = buttons()[0];
    pointAt(*tankButton);
    EXPECT_EQ(tankButton->getState(), ButtonState::highlighted);
    EXPECT_EQ(purchase->unitDetails->title->text, unit(tank)->fullName);
    EXPECT_EQ(purchase->unitDetails->hitpoints->text, "100/100");
    EXPECT_EQ(purchase->notes->text, unit(tank)->notes);

    pointAway();
    EXPECT_EQ(tankButton->getState(), ButtonState::enabled);
    EXPECT_EQ(purchase->unitDetails->title->text, "");
    EXPECT_EQ(purchase->unitDetails->hitpoints->text, "");
    EXPECT_EQ(purchase->notes->text, "");
}

// With 100 gold the click on the 150 gold tank still reaches the purchase, which refuses it. No
// handler may be pushed then, since there is no unit to place.
TEST_F(PurchaseWindowTest, AUnitBeyondTheGoldLeavesTheWindowOpenAndTheGoldAlone)
{
    state->findPlayer(local)->gold = 100;
    screen->updatePlayerInfo();
    clickButton(*buttons()[0]);
    EXPECT_EQ(gold(), 100);
    EXPECT_FALSE(closed());
    EXPECT_EQ(top<PlaceUnitHandler>(), nullptr);
    EXPECT_THAT(takeLog(), ElementsAre("purchase failed"));
    EXPECT_THAT(GameFlowState::instance()->pendingOrders, IsEmpty());
}

// The whole way from click to undo: buying closes the window and charges, a click on a hex makes
// the order, and one undo removes the unit and the order and refunds.
TEST_F(PurchaseWindowTest, ABoughtUnitClosesTheWindowIsPlacedAndUndoingRefundsAndRemovesIt)
{
    clickButton(*buttons()[0]);
    EXPECT_TRUE(closed());
    EXPECT_EQ(gold(), 350);
    EXPECT_EQ(purchase->menu->getGold(), 350) << "the menu follows the gold";
    const auto place = top<PlaceUnitHandler>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->sellerId, ownBunker);
    EXPECT_EQ(place->unit->name, "tank");

    // Taken from the handler's own list, so the click is on a hex that its region check accepts.
    const HexCoord hex = place->allowed.hexes.front();
    leftClick(hex);
    ASSERT_EQ(GameFlowState::instance()->pendingOrders.size(), 1u);
    const auto order = std::dynamic_pointer_cast<BuyUnitOrder>(GameFlowState::instance()->pendingOrders[0]);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->sellerId, ownBunker);
    EXPECT_EQ(order->unitDef, "units/tank");
    EXPECT_EQ(order->position, hex);
    // The id is kept because the lookup after the undo has to fail for exactly this unit.
    const int32_t boughtId = place->unit->id;

    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(gold(), 500);
    std::shared_ptr<Unit> gone;
    EXPECT_FALSE(state->findUnit(boughtId, gone));
    EXPECT_THAT(GameFlowState::instance()->pendingOrders, IsEmpty());
}

TEST_F(PurchaseWindowTest, CancellingThePlacementRefunds)
{
    clickButton(*buttons()[1]);
    // The truck costs 80, so 500 becomes 420; cancelling has to give back this same 80, not the
    // price of a tank.
    EXPECT_EQ(gold(), 420);
    ASSERT_NE(top<PlaceUnitHandler>(), nullptr);
    key(escape);
    EXPECT_EQ(top<PlaceUnitHandler>(), nullptr);
    EXPECT_EQ(gold(), 500);
    EXPECT_THAT(GameFlowState::instance()->pendingOrders, IsEmpty());
}

// Needs no window or game. The name gets the prefix "units/", the form that purchaseUnit and the
// order's unitDef use.
TEST(PurchaseDefinition, AUnitIsBoughtByItsDefinitionName)
{
    Unit infantry;
    infantry.name = "infantry";
    EXPECT_EQ(Purchase::definitionOf(infantry), "units/infantry");
}

} // namespace
} // namespace vx::test
