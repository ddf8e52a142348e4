// Buying units through the purchase window in an offline game on the bundled "outpost" map, with
// the screen bench in local mode: the client as the player starts it, the local server playing the
// game, the pointer and the keys going through the platform's input as a player's do.

#include "app/game/SubmitTurn.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/LocalServer.h"
#include "app/LocalServerReset.h"
#include "app/game/GamePicker.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/UnitSelectedHandler.h"
#include "app/screens/GameUi3.h"
#include "app/screens/Purchase.h"
#include "app/screens/UnitDetails2.h"
#include "app/screens/UnitMenu2.h"
#include "game/HexTerrain.h"
#include "brask/io/DocumentText.h"
#include "support/HexPixel.h"
#include "support/MissionDialogs.h"
#include "support/ScreenBench.h"
#include "world/BuyUnitOrder.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "support/KeyCodes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::IsEmpty;

namespace {

using vx::test::escapeKey;

class PurchaseFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        local().attach(std::dynamic_pointer_cast<SocketConductor>(bench.app().conductor));
        local().setupSeedSource = [] { return 23u; };
        ASSERT_TRUE(local().startMap("outpost")) << bench.trace();
        // Turn 1 chooses the deck; units are bought from turn 2 on.
        ASSERT_TRUE(stepClosingMissionDialogs(bench, [] { return flow().clientState == ClientState::EditDeck; }, 3000, 0.1f))
            << bench.trace();
        ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting) << bench.trace();
        ASSERT_TRUE(stepClosingMissionDialogs(bench,
            [] { return flow().clientState == ClientState::EditTurn && GameContext::instance()->turnNumber == 2; },
            3000, 0.1f))
            << bench.trace();
        screen = flow().rootScreen;
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->purchaseMenu, nullptr);
        purchase = screen->purchaseMenu;
    }
    void TearDown() override
    {
        resetLocalServer();
        bench.stop();
    }

    static GameFlowState& flow() { return *GameFlowState::instance(); }
    static LocalServer& local() { return *LocalServer::instance(); }
    static HexState& edit() { return *GameContext::instance()->editState; }
    static uint32_t me() { return ClientSession::instance()->playerId; }
    static Player& player() { return *edit().findPlayer(me()); }
    static std::shared_ptr<Unit> headquarters()
    {
        std::shared_ptr<Unit> hq;
        EXPECT_TRUE(edit().findUnit(player().hqId, hq));
        return hq;
    }
    const std::vector<std::shared_ptr<UnitMenuItem2>>& buttons() const { return purchase->menu->getItems(); }
    std::shared_ptr<UnitMenuItem2> button(const std::string& unitName) const
    {
        for (const auto& item : buttons())
            if (item->name == unitName)
                return item;
        return nullptr;
    }
    template <class T>
    static std::shared_ptr<T> top()
    {
        const auto& handlers = InputHandlerStack::instance()->handlers();
        return handlers.empty() ? nullptr : std::dynamic_pointer_cast<T>(handlers.back());
    }

    // The headquarters selected, as the picker selects a unit the player clicked.
    void selectHeadquarters()
    {
        InputHandlerStack::instance()->pushHandler(std::make_shared<UnitSelectedHandler>(true, headquarters()));
        bench.step(2);
    }

    // The pointer and the left button through the platform's devices, one frame each.
    static platform::HeadlessMouse& mouse()
    {
        return dynamic_cast<platform::HeadlessInputSystem&>(platform::Platform::instance().inputSystem()).mouse();
    }
    static platform::HeadlessCursor& cursor()
    {
        return dynamic_cast<platform::HeadlessCursor&>(platform::Platform::instance().cursor());
    }
    void moveTo(int x, int y) { bench.moveTo(x, y); }
    // The pointer comes from the bare map onto the window: one that stays where it is does not
    // hover a window that opened under it.
    void moveOnto(const Window& window)
    {
        moveToBareMap();
        const platform::Rect& r = window.absoluteRect;
        moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void moveToBareMap() { moveTo(2, ScreenRect::instance()->rect().bottom - 2); }
    void press()
    {
        mouse().setButton(0, true);
        bench.frame();
        mouse().setButton(0, false);
        bench.frame();
    }
    // A click on the unit's button; false when the pointer is not over it.
    bool clickButton(const std::string& unitName)
    {
        const auto target = button(unitName);
        if (!target)
            return false;
        moveOnto(*target);
        if (WindowManager::instance()->mouseOver() != target)
            return false;
        press();
        return true;
    }

    static std::optional<std::pair<int, int>> pixelOf(const HexCoord& hex) { return screenPixelOfHex(hex); }
    // A click on a hex of the placement that the unit may enter, where no window lies over the
    // map; the hex clicked, or nothing when no such hex is in view.
    std::optional<HexCoord> placeOnFreeHex(const PlaceUnitHandler& place)
    {
        for (const HexCoord& hex : place.allowed.hexes) {
            if (!edit().canInsertUnit(hex, *place.unit, 0))
                continue;
            const auto pixel = pixelOf(hex);
            if (!pixel)
                continue;
            HexCoord picked;
            if (!GamePicker::pickHex(pixel->first, pixel->second, picked) || !(picked == hex))
                continue;
            moveTo(pixel->first, pixel->second);
            if (WindowManager::instance()->mouseOver())
                continue;
            press();
            return hex;
        }
        return std::nullopt;
    }

    ScreenBench bench;
    std::shared_ptr<GameUi3> screen;
    std::shared_ptr<Purchase> purchase;
};

} // namespace

TEST_F(PurchaseFlowTest, TheHeadquartersListsItsUnitsAndBuysPlacesUndoesAndCancels)
{
    const int32_t startGold = player().gold;
    ASSERT_GT(startGold, 0);
    const std::shared_ptr<Unit> hq = headquarters();
    ASSERT_NE(hq, nullptr);
    ASSERT_FALSE(hq->menu.empty());

    // Selecting the headquarters shows the window with one button per listed name, in order.
    selectHeadquarters();
    ASSERT_TRUE(purchase->show);
    EXPECT_EQ(purchase->sellerId, hq->id);
    ASSERT_EQ(buttons().size(), hq->menu.size());
    for (size_t n = 0; n < buttons().size(); ++n) {
        const auto& item = *buttons()[n];
        SCOPED_TRACE(item.name);
        EXPECT_EQ(item.name, hq->menu[n]);
        EXPECT_EQ(item.position, Vector2i(2, static_cast<int32_t>(n) * item.size.y + 2));
        const Unit& listed = *purchase->menu->getUnitCache().at(item.name);
        EXPECT_EQ(item.unitName->text, listed.fullName);
        EXPECT_FALSE(item.desc->text.empty());
        EXPECT_EQ(item.desc->text, listed.description);
        EXPECT_EQ(item.costValue, listed.cost);
        EXPECT_EQ(item.cost->text, std::to_string(item.costValue));
        ASSERT_EQ(purchase->menu->iconVisuals.count(item.name), 1u);
        EXPECT_EQ(item.icon->visual, purchase->menu->iconVisuals.at(item.name));
        EXPECT_EQ(item.cost->getFont(),
            item.costValue > startGold ? purchase->menu->isfFont : purchase->menu->costFont);
    }

    // The cheapest unit is the one bought; a dearer one than the gold shows in the isfFont.
    auto cheapest = buttons().front();
    for (const auto& item : buttons())
        if (item->costValue < cheapest->costValue)
            cheapest = item;
    const std::string bought = cheapest->name;
    const int32_t cost = cheapest->costValue;
    ASSERT_LE(cost, startGold);

    // Pointing at it shows its card and notes; pointing away empties them.
    moveOnto(*cheapest);
    ASSERT_EQ(WindowManager::instance()->mouseOver(), cheapest);
    EXPECT_EQ(purchase->unitDetails->title->text, cheapest->unitName->text);
    EXPECT_FALSE(purchase->notes->text.empty());
    moveToBareMap();
    ASSERT_EQ(WindowManager::instance()->mouseOver(), nullptr);
    EXPECT_EQ(purchase->unitDetails->title->text, "");
    EXPECT_EQ(purchase->notes->text, "");

    // Bought and placed: one purchase, the window closed, then undone.
    ASSERT_TRUE(clickButton(bought));
    EXPECT_EQ(player().gold, startGold - cost) << "one click buys once";
    EXPECT_EQ(purchase->menu->getGold(), startGold - cost);
    auto place = top<PlaceUnitHandler>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->sellerId, hq->id);
    EXPECT_EQ(place->unit->name, bought);
    bench.step(30);
    EXPECT_FALSE(purchase->show) << "the window closes when the purchase starts";
    std::optional<HexCoord> hex = placeOnFreeHex(*place);
    ASSERT_TRUE(hex) << "no free hex of the starting region in view";
    ASSERT_EQ(flow().pendingOrders.size(), 1u);
    auto order = std::dynamic_pointer_cast<BuyUnitOrder>(flow().pendingOrders[0]);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->sellerId, hq->id);
    EXPECT_EQ(order->unitDef, "units/" + bought);
    EXPECT_EQ(order->position, *hex);
    const int32_t placedId = place->unit->id;
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(player().gold, startGold);
    std::shared_ptr<Unit> gone;
    EXPECT_FALSE(edit().findUnit(placedId, gone));
    EXPECT_THAT(flow().pendingOrders, IsEmpty());

    // Bought again and the placement cancelled with Escape: refunded.
    selectHeadquarters();
    ASSERT_TRUE(clickButton(bought));
    EXPECT_EQ(player().gold, startGold - cost);
    ASSERT_NE(top<PlaceUnitHandler>(), nullptr);
    bench.press(escapeKey);
    EXPECT_EQ(top<PlaceUnitHandler>(), nullptr);
    EXPECT_EQ(player().gold, startGold);
    EXPECT_THAT(flow().pendingOrders, IsEmpty());

    // A unit the gold does not reach leaves the window open and the gold alone.
    selectHeadquarters();
    player().gold = cost - 1;
    screen->updatePlayerInfo();
    EXPECT_EQ(button(bought)->cost->getFont(), purchase->menu->isfFont);
    ASSERT_TRUE(clickButton(bought));
    EXPECT_EQ(player().gold, cost - 1);
    EXPECT_EQ(top<PlaceUnitHandler>(), nullptr);
    bench.step(30);
    EXPECT_TRUE(purchase->show);
    player().gold = startGold;
    screen->updatePlayerInfo();
    EXPECT_EQ(button(bought)->cost->getFont(), purchase->menu->costFont);

    // Bought, placed and submitted: the server's rules take the order, seller and hex alike.
    ASSERT_TRUE(clickButton(bought));
    place = top<PlaceUnitHandler>();
    ASSERT_NE(place, nullptr);
    hex = placeOnFreeHex(*place);
    ASSERT_TRUE(hex);
    ASSERT_EQ(flow().pendingOrders.size(), 1u);
    ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting) << bench.trace();
    ASSERT_TRUE(bench.stepUntil([] { return GameContext::instance()->turnNumber == 3; }, 3000, 0.1f)) << bench.trace();
    ASSERT_GE(local().turns.size(), 3u);
    HexState after;
    ASSERT_TRUE(DocumentText::read(local().turns[2].fullState, after));
    const Player* afterMe = after.findPlayer(me());
    ASSERT_NE(afterMe, nullptr);
    bool standing = false;
    for (const auto& unit : after.units)
        standing |= unit->playerId == me() && unit->getDefinedName() == "units/" + bought && unit->position == *hex;
    EXPECT_TRUE(standing) << "the bought unit stands where it was placed\n" << bench.trace();
}
