// The in-game panels that no shipped screen names (top bar, order panel, unit panel with its unit
// menu, unit details), restored headless from their test definitions over the shipped root screen
// in turn editing, on the bundled unit table.

#include "../game/TurnEditFixture.h"
#include "PanelFixtures.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/UndoStack.h"
#include "app/screens/InGameMenu.h"
#include "app/screens/OrderPanel.h"
#include "app/screens/TopBar.h"
#include "app/screens/UnitDetails.h"
#include "app/screens/UnitMenu.h"
#include "app/screens/UnitPanel.h"
#include "support/Persistence.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowTexture.h"
#include "world/BuyUnitOrder.h"
#include "world/TransportUnit.h"
#include "world/UnloadOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;

namespace {

// The expected strings below spell this command as a literal 0, as in "0 help", so those tests
// rely on the value of the click command being 0.
constexpr int clicked = WindowCommandType::click;
// Red and green are compared with the font colour of the top bar's time: in the countdown test
// 30.1 seconds left is still green and 29.9 is red.
constexpr Vector3i red{255, 0, 0};
constexpr Vector3i green{0, 255, 0};

// A parent that notes the commands that reach it.
class NotingWindow : public Window {
public:
    // Keeps the type and the child's name in order of arrival and passes nothing on, so a command
    // that a panel sends up ends here and can be checked as text.
    void onCommand(int type, const std::string& childName) override
    {
        commands.push_back(std::to_string(type) + " " + childName);
    }
    std::vector<std::string> commands;
};

// Each test gets a fresh fixture: an open game with a seller (hq) and a tank on the map, 300 gold
// for the player, and a noting parent window in the window tree. A test restores a panel under
// that parent, drives it by clicks or commands, and then reads the panel, the parent's list and
// the singletons that hold the game state.
class PanelsTest : public TurnEditFixture {
protected:
    // The ids must differ from each other, because the tests look units up by id and use a missing
    // id as proof that a unit has left the map.
    static constexpr int32_t hq = 30;
    static constexpr int32_t tank = 31;
    static constexpr int32_t transportId = 32;
    static constexpr int32_t passengerId = 33;

    void SetUp() override
    {
        // The base fixture goes first, since the steps below write to its data folder and place
        // units in its world. A fatal assertion in a called function ends only that function, so
        // the failure has to be asked for here before going on.
        TurnEditFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The definitions must lie in the data folder before a test calls restore(), which looks
        // them up as "ui/" plus the name.
        for (const std::string& name : panelNames())
            windows.data.write("definitions/ui/" + name + ".bp2", screenFixture(name + ".bp2"));
        // The seller: a building next to open ground that sells three kinds.
        auto seller = place("hq", hq, me, {1, 1});
        ASSERT_TRUE(seller);
        // With 300 gold each of the three is affordable at first; tests that need a refused or
        // disabled item lower the gold themselves. Buying infantry leaves 300 - 50 = 250.
        seller->menu = {"infantry", "transport", "lighttank"}; // 50, 100, 150 gold
        ASSERT_TRUE(place("lighttank", tank, me, {4, 3}));
        playerOf(me).gold = 300;
        GameFlowState::instance()->surrenderPending = false;
        // As in the program: the panels stand over an open game.
        GameContext::instance()->gameId = 7;
        // The panels' parent, in the window tree so that their updates and events run.
        WindowManager::instance()->addWindow(false, parent, WindowScope::session());
    }
    void TearDown() override
    {
        // These singletons outlive the fixture, so the surrender mark and the game id are put back
        // by hand, or the next test would start with them.
        GameFlowState::instance()->surrenderPending = false;
        GameContext::instance()->gameId = 0;
        TurnEditFixture::TearDown();
    }

    // Restores a panel by name, hangs it under the noting parent and lets the windows settle
    // before handing it out. The result is null on failure: a fatal assertion cannot be used in a
    // function that returns a value, so each caller asserts the pointer itself.
    template <class T>
    std::shared_ptr<T> restore(const std::string& name)
    {
        std::shared_ptr<T> window;
        EXPECT_TRUE(PersistableFactory::instance()->restore("ui/" + name, window) && window) << windows.trace();
        if (window) {
            parent->addChild(false, window);
            windows.settle();
        }
        return window;
    }
    static std::string textOf(const std::shared_ptr<TextControl>& control)
    {
        return control ? control->text : "<none>";
    }
    // Unlike textOf(), this needs a control that exists and has a font; assert the control before
    // calling it.
    static Vector3i colourOf(const std::shared_ptr<TextControl>& control) { return control->getFont()->color; }
    // Hands out the live list, not a copy, so each call sees the orders as they are after the
    // latest click or undo.
    std::vector<std::shared_ptr<Order>>& pending() { return GameFlowState::instance()->pendingOrders; }
    // Gives the topmost input handler as T, or null if it is of another type. Pushes and pops are
    // queued, so they are applied first; the stack must then hold at least one handler, because
    // back() on an empty list is undefined.
    template <class T>
    std::shared_ptr<T> top() const
    {
        InputHandlerStack::instance()->processPending();
        return std::dynamic_pointer_cast<T>(InputHandlerStack::instance()->handlers().back());
    }
    // Places a transport and puts an infantry unit inside it. The rider is restored from its
    // definition and not placed, so it is held through the transport's passenger field until an
    // unload brings it onto the map under passengerId.
    std::shared_ptr<TransportUnit> loadedTransport()
    {
        auto transport = std::dynamic_pointer_cast<TransportUnit>(place("transport", transportId, me, {5, 4}));
        EXPECT_TRUE(transport);
        std::shared_ptr<Unit> rider;
        EXPECT_TRUE(PersistableFactory::instance()->restore("units/infantry", rider) && rider);
        if (!transport || !rider)
            return nullptr;
        // The rider did not go through place(), so its id and owner are set here; the unload tests
        // later find it by this id.
        rider->id = passengerId;
        rider->setOwner(me);
        transport->passenger = rider;
        return transport;
    }

    // Built with the fixture, before SetUp() runs, because SetUp() already adds it to the window
    // manager. Its list of commands therefore starts empty in each test.
    std::shared_ptr<NotingWindow> parent = [] {
        auto made = std::make_shared<NotingWindow>();
        made->size = {1024, 768};
        return made;
    }();
};

} // namespace

// ---- definitions ----

TEST_F(PanelsTest, EachPanelDefinitionRestoresWithItsPartsAsChildren)
{
    const auto bar = restore<TopBar>("topBar");
    ASSERT_TRUE(bar && bar->gold && bar->time && bar->status && bar->victoryPoints);
    std::shared_ptr<Window> found;
    // The field and the child found by name must be one object; otherwise the bar would write its
    // time into a control that is not in its window tree.
    EXPECT_TRUE(bar->findChild("time", found) && found == bar->time);
    EXPECT_TRUE(bar->findChild("menu", found));

    const auto orders = restore<OrderPanel>("orderPanel");
    ASSERT_TRUE(orders && orders->submit && orders->reset && orders->surrender && orders->playback);
    for (const char* button : {"submit", "reset", "surrender", "playback"})
        EXPECT_TRUE(orders->findChild(button, found)) << button;

    const auto panel = restore<UnitPanel>("unitPanel");
    ASSERT_TRUE(panel && panel->move && panel->cancel && panel->target && panel->buy && panel->menu);
    ASSERT_TRUE(panel->menu->prototype);
    // This size also sets the spacing of the items in the buy test, where item i stands at x = 96
    // * i.
    EXPECT_EQ(panel->menu->itemSize, (Vector2i{96, 80}));
    EXPECT_EQ(panel->menu->iconPositions.at("infantry"), (Vector2i{212, 130}));
    EXPECT_FALSE(panel->menuOpen);
    EXPECT_FALSE(panel->menu->show) << "the menu starts closed";

    const auto details = restore<UnitDetails>("unitDetails");
    ASSERT_TRUE(details && details->unload);
    for (const char* part : {"unitType", "details", "buffs", "unload"})
        EXPECT_TRUE(details->findChild(part, found)) << part;
    // The hit points text can still be read through the field, as the unit details test does,
    // although it is not found among the children.
    EXPECT_FALSE(details->findChild("hp", found)) << "hit points, range and vision are not the panel's children";
    EXPECT_FALSE(details->unload->enabled);
}

TEST_F(PanelsTest, UnitMenuKeysDefaultToZeroAndItemsAddOnlyTheirParts)
{
    auto menu = objectFromText<UnitMenu>("object UnitMenu { name = \"menu\"; }");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->iconSize, (Vector2i{0, 0}));
    EXPECT_EQ(menu->itemSize, (Vector2i{0, 0}));
    EXPECT_EQ(menu->iconTextureSize, (Vector2i{0, 0}));
    // Only the cost is given, so desc and icon stay null and exactly one child is added: a null
    // part must not be added as a child.
    auto item = objectFromText<UnitMenuItem>(
        "object UnitMenuItem { name = \"x\"; cost = object TextControl { name = \"cost\"; } }");
    ASSERT_TRUE(item && item->cost && !item->desc && !item->icon);
    EXPECT_EQ(item->getChildren().size(), 1u);
    EXPECT_EQ(item->getState(), ButtonState::enabled);
}

// ---- top bar ----

TEST_F(PanelsTest, TheTopBarCountsDownByTheFrameAndRewritesOnlyOnAWholeSecond)
{
    const auto bar = restore<TopBar>("topBar");
    ASSERT_TRUE(bar && bar->time);
    bar->setTimeLeft(31.5f);
    // The frames add up, and the text shows whole seconds rounded down: 31.5 - 0.4 = 31.1 still
    // reads 31, and a further 0.2 gives 30.9, which reads 30. The colour turns red once less than
    // 30 seconds are left. The last frame exceeds the rest, so the time stops at zero.
    const struct {
        float frame;
        const char* text;
        Vector3i colour;
    } steps[] = {
        {0.0f, "00:00:31", green},  // 31.5 left
        {0.4f, "00:00:31", green},  // 31.1
        {0.2f, "00:00:30", green},  // 30.9
        {0.8f, "00:00:30", green},  // 30.1
        {0.2f, "00:00:29", red},    // 29.9
        {100.0f, "00:00:00", red},  // a frame longer than the time left
    };
    for (const auto& s : steps) {
        bar->updateTime(s.frame);
        EXPECT_EQ(textOf(bar->time), s.text) << bar->getTimeLeft();
        EXPECT_EQ(colourOf(bar->time), s.colour) << s.text;
    }
    // An exact comparison of floats is fine here, because the time is held at zero and does not go
    // below it.
    EXPECT_EQ(bar->getTimeLeft(), 0.0f);
    // The same whole second: nothing is written.
    bar->time->text = "untouched";
    // The marker text survives only if the bar compares the new whole second with the last one
    // written and skips the write when they are equal.
    bar->updateTime(0.5f);
    EXPECT_EQ(textOf(bar->time), "untouched");
}

TEST_F(PanelsTest, TheTopBarFromZeroWritesOnceInRedAndItsWindowUpdateCounts)
{
    const auto bar = restore<TopBar>("topBar");
    ASSERT_TRUE(bar && bar->time);
    windows.settle();
    // No time was set on this bar, yet zero has been written: the first update must write even
    // when the time left is 0, so the bar's initial state may not count as "zero already shown".
    EXPECT_EQ(textOf(bar->time), "00:00:00");
    EXPECT_EQ(colourOf(bar->time), red);
    bar->time->text = "untouched";
    windows.settle();
    EXPECT_EQ(textOf(bar->time), "untouched");

    // A day and more: whole days are dropped.
    bar->setTimeLeft(90061.0f);
    // Goes through the window manager instead of updateTime(), which shows that a bar in the
    // window tree counts by itself. 90061 - 0.5 = 90060.5, so 90060 whole seconds; less one day of
    // 86400 that is 3660, or 1 hour, 1 minute and 0 seconds.
    WindowManager::instance()->update(0.5f);
    EXPECT_EQ(textOf(bar->time), "01:01:00");
    EXPECT_EQ(colourOf(bar->time), green);

    bar->setGold("725");
    bar->setStatus("Waiting");
    bar->setVictoryPoints("12");
    EXPECT_EQ(textOf(bar->gold), "725");
    EXPECT_EQ(textOf(bar->status), "Waiting");
    EXPECT_EQ(textOf(bar->victoryPoints), "12");
}

TEST_F(PanelsTest, TheTopBarsMenuOpensTheInGameMenuAndOtherCommandsGoUp)
{
    const auto bar = restore<TopBar>("topBar");
    ASSERT_TRUE(bar);
    // A click named "menu" is what the bar handles itself. The two commands below differ from it
    // in one respect each, the name and then the type, and both must go up to the parent without
    // opening a second menu.
    bar->onCommand(clicked, "menu");
    windows.settle();
    EXPECT_EQ(windows.shown<InGameMenu>().size(), 1u);
    bar->onCommand(clicked, "help");
    bar->onCommand(WindowCommandType::escape, "menu");
    EXPECT_THAT(parent->commands, testing::Contains("0 help"));
    EXPECT_THAT(parent->commands, testing::Contains(std::to_string(WindowCommandType::escape) + " menu"));
    EXPECT_EQ(windows.shown<InGameMenu>().size(), 1u);
}

// ---- order panel ----

TEST_F(PanelsTest, TheOrderPanelsSurrenderMarksTheGameAndResetLeavesIt)
{
    const auto panel = restore<OrderPanel>("orderPanel");
    ASSERT_TRUE(panel);
    // The button's click arrives at the panel as a command named "surrender"; the panel marks the
    // game, switches the button off and lets the command go on.
    panel->surrender->click();
    EXPECT_TRUE(GameFlowState::instance()->surrenderPending);
    EXPECT_FALSE(panel->surrender->enabled);
    // The click also travels on to the parent.
    EXPECT_THAT(parent->commands, testing::Contains("0 surrender"));

    // What reset throws away of the turn is the game-state flow's (the bench's offline game
    // shows it); the surrender is the game's and stays, its button off.
    panel->reset->click();
    EXPECT_TRUE(GameFlowState::instance()->surrenderPending);
    EXPECT_FALSE(panel->surrender->enabled);
}

TEST_F(PanelsTest, EnablingAndDisablingTheOrderPanelReachesAllFourButtons)
{
    const auto panel = restore<OrderPanel>("orderPanel");
    ASSERT_TRUE(panel);
    // Reads the buttons anew on each call, in the order submit, reset, surrender, playback that
    // the matchers below expect.
    const auto states = [&] {
        return std::vector<bool>{panel->submit->enabled, panel->reset->enabled, panel->surrender->enabled,
            panel->playback->enabled};
    };
    // The second turn played being edited, with its playback: each of the four actions may be done.
    GameFlowState::instance()->playbackText = "playback";
    GameContext::instance()->turnNumber = 3;
    panel->setEnabled(false);
    EXPECT_THAT(states(), ElementsAre(false, false, false, false));
    EXPECT_TRUE(panel->disabled);
    panel->setEnabled(true);
    EXPECT_THAT(states(), ElementsAre(true, true, true, true));
    EXPECT_FALSE(panel->disabled);

    // A definition without some buttons: the others still work.
    auto partial = objectFromText<OrderPanel>(
        "object OrderPanel { surrender = object OverlayButton { name = \"surrender\"; } }");
    // The other three buttons are null in this panel, so setEnabled() has to pass over missing
    // ones.
    ASSERT_TRUE(partial && partial->surrender);
    partial->setEnabled(false);
    partial->surrender->click();
    EXPECT_FALSE(GameFlowState::instance()->surrenderPending) << "sent from a panel switched off";
    partial->setEnabled(true);
    // The same click as before, now with the panel on, sets the mark. This shows that the earlier
    // click was stopped by the disabled state and not by missing wiring.
    partial->surrender->click();
    EXPECT_TRUE(GameFlowState::instance()->surrenderPending);
}

// ---- unit panel and unit menu ----

TEST_F(PanelsTest, TheUnitPanelsMoveAndTargetPushTheirHandlersForItsUnit)
{
    const auto panel = restore<UnitPanel>("unitPanel");
    ASSERT_TRUE(panel);
    panel->setUnit(tank);
    InputHandlerStack& input = *InputHandlerStack::instance();
    // The label marks the still empty stack as the place that "move" returns to. It is applied
    // before the first click so that it lies beneath the handlers pushed later.
    input.setLabel("selected");
    input.processPending();
    panel->move->click();
    const auto moving = top<MoveInputHandler>();
    ASSERT_TRUE(moving);
    EXPECT_EQ(moving->unitId, tank);
    panel->target->click();
    const auto targeting = top<TargetInputHandler>();
    ASSERT_TRUE(targeting);
    EXPECT_EQ(targeting->unitId, tank);
    // Back to "move": the move handler stays under the target handler.
    const auto& handlers = input.handlers();
    // Guards the index below: size() is unsigned, so with fewer than two handlers size() - 2 would
    // wrap around to a huge number.
    ASSERT_GE(handlers.size(), 2u);
    EXPECT_EQ(handlers[handlers.size() - 2], moving);
    // Move again pops back to "selected" first.
    panel->move->click();
    InputHandlerStack::instance()->processPending();
    // The stack held move and target, two handlers. The second "move" pops both back to the label
    // and pushes a new one, which leaves 1; without the pop it would be 3.
    EXPECT_EQ(stackDepth(), 1u);
}

TEST_F(PanelsTest, TheUnitPanelsCancelClearsItsUnitsOrders)
{
    const auto panel = restore<UnitPanel>("unitPanel");
    ASSERT_TRUE(panel);
    panel->setUnit(tank);
    // Path and target are written straight into the unit, so the test does not depend on the input
    // handlers; a target of 0 means that there is none.
    unit(tank)->path = {{5, 3}, {6, 3}};
    unit(tank)->target = 99;
    panel->cancel->click();
    EXPECT_TRUE(unit(tank)->path.empty());
    EXPECT_EQ(unit(tank)->target, 0);
}

TEST_F(PanelsTest, BuyOpensTheMenuWithItsUnitsItemsAndGoldAndClosesIt)
{
    const auto panel = restore<UnitPanel>("unitPanel");
    ASSERT_TRUE(panel);
    UnitMenu& menu = *panel->menu;
    panel->setUnit(hq);
    // Set before the click, because the menu takes the gold at the moment it opens.
    playerOf(me).gold = 100;
    panel->buy->click();
    // menuOpen changes with the click itself, while the menu's show flag is checked after the
    // windows have settled; the tests that close the menu keep to the same order.
    windows.settle();
    EXPECT_TRUE(panel->menuOpen);
    EXPECT_TRUE(menu.show);
    EXPECT_EQ(menu.unitId, hq);
    ASSERT_EQ(menu.items.size(), 3u);
    const std::vector<std::string> names = {"infantry", "transport", "lighttank"};
    const std::vector<int32_t> costs = {50, 100, 150};
    for (size_t i = 0; i < 3; ++i) {
        const auto& item = menu.items[i];
        EXPECT_EQ(item->name, names[i]);
        EXPECT_EQ(item->costValue, costs[i]);
        EXPECT_EQ(textOf(item->cost), std::to_string(costs[i]));
        EXPECT_FALSE(textOf(item->desc).empty()) << names[i];
        // The items stand in one row at x = 0, 96 and 192, in the order of the seller's menu list.
        EXPECT_EQ(item->position, (Vector2i{96 * static_cast<int>(i), 0}));
        EXPECT_EQ(item->size, (Vector2i{96, 80}));
        ASSERT_TRUE(item->icon);
        EXPECT_EQ(item->icon->size, (Vector2i{32, 32}));
        // The icon cut out of the menu's texture where its positions name the kind.
        const auto cut = std::dynamic_pointer_cast<WindowTexture>(item->icon->visual);
        ASSERT_TRUE(cut) << names[i];
        EXPECT_EQ(cut->texture, "cards0");
        EXPECT_EQ(cut->position, menu.iconPositions.at(names[i]));
        // The cut is given by its two corners: for infantry it runs from (212, 130) to (244, 162),
        // which is the 32 by 32 icon.
        EXPECT_EQ(cut->sourceEnd, menu.iconPositions.at(names[i]) + Vector2i(32, 32));
        // Compares the pointers, not the texts. If the items shared the prototype's control, each
        // item filled in would overwrite the description of the one before.
        EXPECT_NE(item->desc, menu.prototype->desc) << "each item has texts of its own";
    }
    EXPECT_TRUE(textOf(menu.prototype->desc).empty()) << "the prototype is left alone";
    // Gold 100: equal is enough.
    EXPECT_TRUE(menu.items[0]->enabled);
    EXPECT_TRUE(menu.items[1]->enabled);
    // The lighttank costs 150, more than the 100 gold at hand.
    EXPECT_FALSE(menu.items[2]->enabled);

    // The gold is read only when opening.
    playerOf(me).gold = 0;
    // The same button closes an open menu. Had closing read the gold again, infantry at 50 would
    // now be disabled with 0 gold.
    panel->buy->click();
    windows.settle();
    EXPECT_FALSE(panel->menuOpen);
    EXPECT_FALSE(menu.show);
    EXPECT_TRUE(menu.items[0]->enabled);

    // A viewed player not in the game leaves the items as they are.
    ClientSession::instance()->viewedPlayerId = 77;
    panel->buy->click();
    // Still three and not six: opening replaces the old items. The third was disabled at the first
    // opening, so finding it enabled shows that it is a new item and that no gold check was
    // applied to it.
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_TRUE(menu.items[2]->enabled) << "items made anew start enabled";
}

TEST_F(PanelsTest, DisablingTheUnitPanelClosesAnOpenMenu)
{
    const auto panel = restore<UnitPanel>("unitPanel");
    ASSERT_TRUE(panel);
    panel->setUnit(hq);
    panel->buy->click();
    windows.settle();
    ASSERT_TRUE(panel->menu->show);
    // Switching the panel off must also close the menu, or its items would stay on screen while
    // the buy button that closes it is disabled.
    panel->setEnabled(false);
    windows.settle();
    EXPECT_FALSE(panel->menuOpen);
    EXPECT_FALSE(panel->menu->show);
    EXPECT_FALSE(panel->enabled);
    for (const auto& button : {panel->move, panel->cancel, panel->target, panel->buy})
        EXPECT_FALSE(button->enabled) << button->name;
    panel->setEnabled(true);
    for (const auto& button : {panel->move, panel->cancel, panel->target, panel->buy})
        EXPECT_TRUE(button->enabled) << button->name;
}

TEST_F(PanelsTest, AnItemClickBuysForTheProducerClosesTheMenuAndSignalsChosen)
{
    const auto panel = restore<UnitPanel>("unitPanel");
    ASSERT_TRUE(panel);
    UnitMenu& menu = *panel->menu;
    int chosen = 0;
    // The panel listens to the same signal to close its menu, so this extra listener only counts.
    menu.chosen.connect([&] { ++chosen; });
    panel->setUnit(hq);
    panel->buy->click();
    windows.settle();
    ASSERT_EQ(menu.items.size(), 3u);
    // The click passes from the item to the menu, which buys for its unitId and then signals
    // chosen, and the panel closes the menu on that signal.
    menu.items[0]->click();
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(panel->menuOpen);
    windows.settle();
    EXPECT_FALSE(menu.show);
    // The price is taken at once, 300 - 50, although the unit is still waiting to be placed by the
    // handler on top of the stack.
    EXPECT_EQ(gold(), 250);
    const auto placing = top<PlaceUnitHandler>();
    ASSERT_TRUE(placing);
    EXPECT_EQ(placing->sellerId, hq);
    EXPECT_EQ(placing->unit->getDefinedName(), "units/infantry");
}

TEST_F(PanelsTest, ARefusedPurchaseLeavesTheMenuOpenButStillSignalsChosen)
{
    // The menu on its own: nothing closes it but a purchase.
    auto menu = objectFromText<UnitMenu>("object UnitMenu { name = \"menu\"; }");
    ASSERT_TRUE(menu);
    parent->addChild(false, menu);
    int chosen = 0;
    menu->chosen.connect([&] { ++chosen; });
    auto item = std::make_shared<UnitMenuItem>();
    item->name = "lighttank";
    menu->items.push_back(item);
    // No panel opens this menu, so the seller's id and the item are set by hand; a command counts
    // as a purchase only if its name is that of an item.
    menu->unitId = hq;
    playerOf(me).gold = 10;
    menu->onCommand(clicked, "lighttank");
    // The signal says that an item was chosen, not that it was bought; a listener that needs to
    // know the outcome has to look at the gold or at the input handlers.
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(gold(), 10);
    windows.settle();
    EXPECT_TRUE(menu->show);
    EXPECT_EQ(stackDepth(), 0u) << "no placement";

    // In the unit panel the chosen item closes the menu all the same.
    const auto panel = restore<UnitPanel>("unitPanel");
    ASSERT_TRUE(panel);
    panel->setUnit(hq);
    panel->buy->click();
    windows.settle();
    // Sent straight to the menu, because with 10 gold the item's own button is off. The purchase
    // is refused again, but the panel acts on the signal and closes.
    panel->menu->onCommand(clicked, "lighttank");
    windows.settle();
    EXPECT_FALSE(panel->menuOpen);
    EXPECT_FALSE(panel->menu->show);
}

TEST_F(PanelsTest, OtherCommandsOfTheMenuReachItsParentWithoutChosen)
{
    auto menu = objectFromText<UnitMenu>("object UnitMenu { name = \"menu\"; }");
    ASSERT_TRUE(menu);
    parent->addChild(false, menu);
    int chosen = 0;
    menu->chosen.connect([&] { ++chosen; });
    menu->onCommand(clicked, "infantry"); // no items yet
    auto item = std::make_shared<UnitMenuItem>();
    item->name = "infantry";
    menu->items.push_back(item);
    // Names are matched by exact case, so "Infantry" is not the item "infantry" and goes up as a
    // foreign command.
    menu->onCommand(clicked, "Infantry");
    menu->onCommand(WindowCommandType::escape, "infantry");
    EXPECT_EQ(chosen, 0);
    const std::string escaped = std::to_string(WindowCommandType::escape) + " infantry";
    // Checks the whole list in order, so each of the three commands must arrive exactly once.
    EXPECT_THAT(parent->commands, ElementsAre("0 infantry", "0 Infantry", escaped));

    item->costValue = 60;
    // The limit is inclusive: a cost of 60 is affordable with 60 gold and not with 59.
    menu->setGold(60);
    EXPECT_TRUE(item->enabled);
    menu->setGold(59);
    EXPECT_FALSE(item->enabled);
    EXPECT_TRUE(menu->isItem("infantry"));
    EXPECT_FALSE(menu->isItem("tank"));
}

// ---- unit details ----

TEST_F(PanelsTest, UnitDetailsShowTheUnitAndOfferUnloadOnlyForALoadedTransport)
{
    const auto details = restore<UnitDetails>("unitDetails");
    ASSERT_TRUE(details);
    details->setUnit(*unit(tank));
    EXPECT_EQ(details->unitId, tank);
    EXPECT_FALSE(textOf(details->unitType).empty());
    EXPECT_EQ(textOf(details->details), unit(tank)->description);
    const Unit& shown = *unit(tank);
    // The hit points are shown as remaining over full, joined by a slash without spaces.
    EXPECT_EQ(textOf(details->hp), std::to_string(shown.remainingHp) + "/" + std::to_string(shown.hitpoints));
    EXPECT_FALSE(details->unload->enabled);

    ASSERT_TRUE(loadedTransport());
    details->setUnit(*unit(transportId));
    EXPECT_TRUE(details->unload->enabled);
    details->setEnabled(false);
    EXPECT_FALSE(details->unload->enabled);
    details->setEnabled(true);
    // Switching the panel on again gives the button back because the shown unit is still a loaded
    // transport.
    EXPECT_TRUE(details->unload->enabled);
}

TEST_F(PanelsTest, UnloadFromTheDetailsAppendsItsOrderWithAnUndoRecordAndDisablesTheButton)
{
    const auto details = restore<UnitDetails>("unitDetails");
    ASSERT_TRUE(details);
    ASSERT_TRUE(loadedTransport());
    details->setUnit(*unit(transportId));
    details->unload->click();
    EXPECT_FALSE(details->unload->enabled);
    ASSERT_NE(unit(passengerId), nullptr);
    // The unload uses up the transport: the passenger is now found on the map and the transport's
    // id is not.
    EXPECT_EQ(unit(transportId), nullptr);
    ASSERT_EQ(pending().size(), 1u);
    auto order = std::dynamic_pointer_cast<UnloadOrder>(pending()[0]);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->unitId, transportId);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 1u);

    // A unit the edit state refuses: no order, the button disabled all the same.
    details->setUnit(*unit(tank));
    // Showing a tank leaves the button off, so it is switched on by force to let the click through
    // to the refusal.
    details->unload->setEnabled(true);
    details->unload->click();
    EXPECT_FALSE(details->unload->enabled);
    EXPECT_EQ(pending().size(), 1u);
    // The counts from the first unload are unchanged; a refused unload must not leave an undo
    // record without an order to go with it.
    EXPECT_EQ(UndoStack::instance()->undoCount(), 1u);
}

// A purchase, then an unload from the panel: undoing step by step takes out the unload's own
// order first, then the purchase's, never one for the other.
TEST_F(PanelsTest, UndoingAfterAnUnloadFromTheDetailsTakesOutEachStepsOwnOrder)
{
    const auto details = restore<UnitDetails>("unitDetails");
    const auto panel = restore<UnitPanel>("unitPanel");
    ASSERT_TRUE(details && panel);
    ASSERT_TRUE(loadedTransport());
    panel->setUnit(hq);
    panel->buy->click();
    ASSERT_EQ(panel->menu->items.size(), 3u);
    panel->menu->items[0]->click();
    const auto placing = top<PlaceUnitHandler>();
    ASSERT_TRUE(placing);
    // The purchase becomes a pending order when the unit is put down, here next to the seller at
    // (1, 1), and not when the item is chosen.
    click({1, 2});
    InputHandlerStack::instance()->processPending();
    ASSERT_EQ(pending().size(), 1u) << windows.trace();
    ASSERT_TRUE(std::dynamic_pointer_cast<BuyUnitOrder>(pending()[0]));
    // Read from the handler's unit, which the shared pointer keeps alive after the placement; the
    // id is needed to see the unit vanish at the second undo.
    const int32_t bought = placing->unit->id;

    details->setUnit(*unit(transportId));
    details->unload->click();
    ASSERT_EQ(pending().size(), 2u);
    ASSERT_TRUE(std::dynamic_pointer_cast<UnloadOrder>(pending()[1]));
    ASSERT_EQ(UndoStack::instance()->undoCount(), 2u);

    // The last step is undone first: its order leaves the end of the list, the transport returns
    // to the map and the passenger is no longer found there on its own.
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<BuyUnitOrder>(pending()[0])) << "the purchase's order stays";
    EXPECT_NE(unit(transportId), nullptr);
    EXPECT_EQ(unit(passengerId), nullptr);
    EXPECT_NE(unit(bought), nullptr);

    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(unit(bought), nullptr);
    // The 50 gold paid for the infantry comes back, from 250 to 300.
    EXPECT_EQ(gold(), 300);
}
