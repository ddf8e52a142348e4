// An offline game on the bundled "outpost" map in the running client on the screen bench (local
// mode, no server): the first turn's deck submitted from the deck page, then turns driven as a
// player drives them, through the order menu and through the in-game panels that no shipped
// screen names (restored from their test definitions). What the local server was sent for each
// turn shows the result.

#include "OfflineOutpost.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/TargetInputHandler.h"
#include "app/screens/ExitGameDlg.h"
#include "app/screens/GameUi3.h"
#include "app/screens/InGameMenu.h"
#include "app/screens/OrderMenu.h"
#include "app/screens/OrderPanel.h"
#include "app/screens/TopBar.h"
#include "app/screens/UnitDetails.h"
#include "app/screens/UnitPanel.h"
#include "app/screens/CardTray.h"
#include "brask/io/DocumentText.h"
#include "ui/Control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

class OfflineOutpostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.start()) << game.bench.failure() << "\n" << game.bench.trace(); }
    void TearDown() override { game.stop(); }

    OfflineOutpost game;
    ScreenBench& bench = game.bench;
};

} // namespace

// The order menu of the root screen plays two turns; "exit" then leaves the offline game at once.
TEST_F(OfflineOutpostTest, TwoTurnsAreSubmittedFromTheOrderMenuAndExitLeavesWithoutADialog)
{
    ASSERT_NO_FATAL_FAILURE(game.submitTheDeck());
    const auto menu = GameFlowState::instance()->rootScreen->orderMenu;
    ASSERT_TRUE(menu);
    for (const int32_t t : {2, 3}) {
        SCOPED_TRACE(t);
        // Armed again by the reply to the last turn's orders (offline, in the frame of the click).
        ASSERT_FALSE(menu->submitted);
        ASSERT_TRUE(game.press("gameUi/orderMenu/submit")) << bench.trace();
        ASSERT_NO_FATAL_FAILURE(game.waitForTurn(t + 1));
        EXPECT_FALSE(game.ordersOf(t).empty());
    }
    EXPECT_EQ(game.local().turnCount, 4);

    ASSERT_TRUE(game.press("gameUi/orderMenu/exit"));
    bench.step(3);
    EXPECT_TRUE(bench.shown<ExitGameDlg>().empty());
    EXPECT_EQ(game.state(), ClientState::Menu);
    EXPECT_TRUE(game.local().resultSent) << "leaving reports the offline game's result";
}

// The panels over turn 2, each driven on real units: the in-game menu opened from the top bar,
// Replay off on the first turn played, a purchase from the unit menu reset away on the
// order panel, then a purchase placed, moved, targeted, cancelled and moved again, and
// the turn submitted from the order panel.
TEST_F(OfflineOutpostTest, ThePanelsDriveTheTurnOnRealUnitsAndTheOrderPanelSubmitsIt)
{
    ASSERT_NO_FATAL_FAILURE(game.submitTheDeck());
    const auto bar = game.openPanel<TopBar>("topBar");
    const auto orders = game.openPanel<OrderPanel>("orderPanel");
    const auto panel = game.openPanel<UnitPanel>("unitPanel");
    ASSERT_TRUE(bar && orders && panel);

    bar->setTimeLeft(30.5f);
    bench.step(1, 0.25f);
    EXPECT_EQ(bench.text("topBar/time"), "00:00:30");
    bench.step(1, 0.5f);
    EXPECT_EQ(bench.text("topBar/time"), "00:00:29");

    // The bar's menu opens the in-game menu; "resume" closes it again.
    ASSERT_TRUE(game.press("topBar/menu"));
    ASSERT_EQ(bench.shown<InGameMenu>().size(), 1u);
    ASSERT_TRUE(game.press("inGameMenu/resume"));
    bench.step(3);
    EXPECT_TRUE(bench.shown<InGameMenu>().empty());

    // The first turn played has only the deck turn behind it, nothing to play again: Replay is off.
    bench.click("orderPanel/playback");
    bench.step(3);
    EXPECT_EQ(game.state(), ClientState::EditTurn);

    // A purchase, then reset: the turn is as it came.
    const int32_t goldAtStart = game.me().gold;
    panel->setUnit(game.me().hqId);
    const auto thrownAway = game.buyAndPlace(*panel, "infantry");
    ASSERT_TRUE(thrownAway);
    EXPECT_LT(game.me().gold, goldAtStart);
    EXPECT_EQ(GameFlowState::instance()->pendingOrders.size(), 1u);
    ASSERT_TRUE(game.press("orderPanel/reset"));
    EXPECT_TRUE(orders->surrender->enabled);
    EXPECT_TRUE(GameFlowState::instance()->pendingOrders.empty());
    EXPECT_EQ(game.me().gold, goldAtStart);

    // Bought again and placed; then moved, targeted, cancelled and moved again.
    const auto infantry = game.buyAndPlace(*panel, "infantry");
    ASSERT_TRUE(infantry);
    panel->setUnit(infantry->id);
    ASSERT_TRUE(game.press("unitPanel/move"));
    const auto moving = game.topHandler<MoveInputHandler>();
    ASSERT_TRUE(moving);
    EXPECT_EQ(moving->unitId, infantry->id);
    HexCoord goal;
    bool found = false;
    for (const auto& [hex, contents] : currentMap()->hexes) {
        const int distance = std::abs(hex.x - infantry->position.x) + std::abs(hex.y - infantry->position.y);
        if (distance == 2 && game.openHex(hex)) {
            goal = hex;
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found) << "no open hex two steps away";
    game.clickHex(goal, InputEvent::rightDown);
    EXPECT_FALSE(infantry->path.empty()) << bench.trace();
    ASSERT_TRUE(game.press("unitPanel/target"));
    const auto targeting = game.topHandler<TargetInputHandler>();
    ASSERT_TRUE(targeting);
    EXPECT_EQ(targeting->unitId, infantry->id);
    ASSERT_TRUE(game.press("unitPanel/cancel"));
    EXPECT_TRUE(infantry->path.empty());
    ASSERT_TRUE(game.press("unitPanel/move"));
    game.clickHex(goal, InputEvent::rightDown);
    ASSERT_FALSE(infantry->path.empty()) << bench.trace();

    ASSERT_TRUE(game.press("orderPanel/submit"));
    ASSERT_NO_FATAL_FAILURE(game.waitForTurn(3));
    const std::string sent = game.ordersOf(2);
    EXPECT_NE(sent.find("BuyUnitOrder"), std::string::npos) << sent;
    EXPECT_NE(sent.find("units/infantry"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("SurrenderOrder"), std::string::npos) << sent;
    EXPECT_NE(sent.find("object UnitOrder"), std::string::npos) << sent;
}

// The order panel's surrender marks the game: a unit being placed goes back, and from then on
// nothing takes the surrender back (reset throws away the turn's edits only), nothing more is
// bought or played, the banner says the game is surrendered, and Submit sends the surrender alone.
TEST_F(OfflineOutpostTest, TheOrderPanelsSurrenderOutlastsResetAndNothingMoreIsBought)
{
    ASSERT_NO_FATAL_FAILURE(game.submitTheDeck());
    const auto orders = game.openPanel<OrderPanel>("orderPanel");
    const auto panel = game.openPanel<UnitPanel>("unitPanel");
    ASSERT_TRUE(orders && panel);
    const int32_t goldAtStart = game.me().gold;
    panel->setUnit(game.me().hqId);
    ASSERT_TRUE(game.buyAndPlace(*panel, "infantry"));
    const int32_t goldAfterOne = game.me().gold;
    ASSERT_LT(goldAfterOne, goldAtStart);
    // A second one bought, still to be placed when the game is surrendered.
    panel->setUnit(game.me().hqId);
    ASSERT_TRUE(game.press("unitPanel/buy") && panel->menuOpen);
    bench.step(2);
    ASSERT_TRUE(game.press("unitPanel/menu/infantry"));
    ASSERT_TRUE(game.topHandler<PlaceUnitHandler>());
    ASSERT_LT(game.me().gold, goldAfterOne);

    ASSERT_TRUE(game.press("orderPanel/surrender"));
    bench.step(2);
    EXPECT_FALSE(game.topHandler<PlaceUnitHandler>()) << "still placing in a surrendered game";
    EXPECT_EQ(game.me().gold, goldAfterOne) << "the unit not placed is given back";
    EXPECT_FALSE(orders->surrender->enabled);
    EXPECT_EQ(bench.text("gameUi/inputPrompt/prompt"), "You surrendered this game");
    EXPECT_TRUE(bench.find("gameUi/inputPrompt")->isShownInTree());

    // Reset: the turn's edits go, the surrender stays.
    ASSERT_TRUE(game.press("orderPanel/reset"));
    bench.step(2);
    EXPECT_EQ(game.me().gold, goldAtStart);
    EXPECT_TRUE(GameFlowState::instance()->pendingOrders.empty());
    EXPECT_TRUE(GameFlowState::instance()->surrenderPending);
    EXPECT_FALSE(orders->surrender->enabled);
    EXPECT_EQ(bench.text("gameUi/inputPrompt/prompt"), "You surrendered this game");
    orders->setEnabled(true);
    EXPECT_FALSE(orders->surrender->enabled) << "enabling the panel surrenders again";
    // The panel lies over the hand: the order menu submits from here on.
    orders->close();
    bench.step(2);

    // Nothing more is bought: from the unit's menu, the order menu or the hand.
    const int32_t slot = game.slotOf("eagleEye");
    ASSERT_GE(slot, 0) << "the bundled deck holds Eagle Eye";
    ASSERT_TRUE(game.press("gameUi/cardTray/card" + std::to_string(slot)));
    bench.step(2);
    EXPECT_FALSE(game.topHandler<OrderInputHandler>()) << "a card played in a surrendered game";
    panel->setUnit(game.me().hqId);
    if (game.press("unitPanel/buy") && panel->menuOpen) {
        bench.step(2);
        game.press("unitPanel/menu/infantry");
    }
    bench.step(2);
    EXPECT_FALSE(game.topHandler<PlaceUnitHandler>());
    EXPECT_EQ(game.me().gold, goldAtStart);
    for (const char* button : {"gameUi/orderMenu/buy", "gameUi/orderMenu/surrender"}) {
        const auto control = bench.find<Control>(button);
        ASSERT_TRUE(control) << button;
        EXPECT_FALSE(control->enabled) << button;
    }

    ASSERT_TRUE(game.press("gameUi/orderMenu/submit"));
    ASSERT_TRUE(bench.stepUntil([&] { return game.local().turnCount >= 3; }, 200, 0.1f)) << bench.trace();
    EXPECT_NE(game.ordersOf(2).find("SurrenderOrder"), std::string::npos) << game.ordersOf(2);
    EXPECT_EQ(game.ordersOf(2).find("BuyUnitOrder"), std::string::npos) << game.ordersOf(2);
}

// A newcomer's game: the deck the bundled collection gives is the hand on turn 2, and a card of it
// is played on the map as the player plays one: the card clicked in the tray, then its target, a
// unit just bought, clicked on the map. The turn's orders carry it and the hand loses it.
TEST_F(OfflineOutpostTest, TheNewcomersDeckIsTheHandAndACardOfItIsPlayedOnAUnitOnTheMap)
{
    ASSERT_NO_FATAL_FAILURE(game.submitTheDeck());
    const auto panel = game.openPanel<UnitPanel>("unitPanel");
    ASSERT_TRUE(panel);
    panel->setUnit(game.me().hqId);
    const auto infantry = game.buyAndPlace(*panel, "infantry");
    ASSERT_TRUE(infantry);
    bench.step(3);

    // The card in the tray: its slot is its place in the deck.
    const int32_t slot = game.slotOf("eagleEye");
    ASSERT_GE(slot, 0) << "the bundled deck holds Eagle Eye";
    const auto tray = GameFlowState::instance()->rootScreen->cardTray;
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->getCardNames().at(static_cast<size_t>(slot)), "eagleEye");
    const int32_t goldBefore = game.me().gold;
    ASSERT_TRUE(game.press("gameUi/cardTray/card" + std::to_string(slot)));
    bench.step(2);
    const auto playing = game.topHandler<OrderInputHandler>();
    ASSERT_TRUE(playing && playing->maker) << "the card's input is on top";
    EXPECT_EQ(playing->maker->cardName, "eagleEye");
    EXPECT_LT(game.me().gold, goldBefore) << "the card is paid for";

    // Its target, picked on the map.
    game.clickHex(infantry->position);
    bench.step(2);
    ASSERT_FALSE(game.topHandler<OrderInputHandler>()) << "the card took its target\n" << bench.trace();
    ASSERT_TRUE(game.press("gameUi/orderMenu/submit")) << bench.trace();
    ASSERT_NO_FATAL_FAILURE(game.waitForTurn(3));
    const std::string sent = game.ordersOf(2);
    EXPECT_NE(sent.find("eagleEye"), std::string::npos) << sent;
    HexState after;
    ASSERT_TRUE(DocumentText::read(game.local().turns[2].fullState, after));
    const Player* me = after.findPlayer(GameFlowState::localPlayerId());
    ASSERT_TRUE(me);
    EXPECT_EQ(me->cards.size(), 7u) << "the card left the hand";
    for (const auto& card : me->cards)
        EXPECT_NE(card.code, "eagleEye");
}
