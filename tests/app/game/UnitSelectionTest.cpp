/*
 * Drives unit selection, path entry and priority targeting through the input handler stack and
 * checks what each step leaves behind. Tests push a UnitSelectedHandler, send keys and clicks,
 * then compare the handler names, cursor depth, prompts, panels, the unit's orders and the undo
 * count. Targeting sits on top of path entry, which sits on top of the selection, so ending one
 * layer must bring back the state of the layer below. Undo and redo act on the shared UndoStack
 * and select the edited unit again, which is why tests take the handler stack back to "base"
 * before an undo.
 */
#include "TurnEditingTest.h"

#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/UndoUnit.h"
#include "app/game/UnitSelectedHandler.h"
#include "game/UnitPopupHandler.h"
#include "ui/Control.h"
#include "world/MovementMode.h"

#include <gmock/gmock.h>

namespace vx::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UnitSelectionTest : public TurnEditingTest {
protected:
    void SetUp() override
    {
        TurnEditingTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this check keeps
        // the next line from using a screen that was not set up.
        if (HasFatalFailure())
            return;
        // The shipped menu's item that the handlers switch.
        ASSERT_TRUE(screen->unitOrders->findItem("target", targetItem) && targetItem);
    }

    // Pushes the selection directly instead of clicking the map, so a test picks the unit and
    // showOrders by itself.
    void select(int32_t id, bool showOrders = true) { push(std::make_shared<UnitSelectedHandler>(showOrders, unit(id))); }
    // As the orders menu's "target" item starts it.
    void startTargeting(int32_t id)
    {
        // Going back to "move" first puts targeting directly above MoveInputHandler, whatever was
        // on top of it. The label exists only while path entry is on the stack, so a unit that can
        // move must be selected before.
        stack().popToLabel("move");
        push(std::make_shared<TargetInputHandler>(id));
    }
    // As the undo dialog and the keyboard do: the stack back to "base" first.
    void undo()
    {
        ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
        // The edit's changes to the handler stack are carried out here, so callers can look at the
        // handler names straight after the call.
        stack().processPending();
    }
    void redo()
    {
        ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
        stack().processPending();
    }

    std::shared_ptr<Control> targetItem;
};

TEST_F(UnitSelectionTest, AnOwnUnitShowsItsPanelsAndStartsPathEntry)
{
    // Taken before the selection, so the later checks count only its own cursor: one more while
    // path entry runs, none left after Escape.
    const std::size_t baseCursors = cursorDepth();
    select(tank);
    EXPECT_TRUE(traced("selected unit 10"));
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler"));
    // The depths count from the bottom with the map as 1, so the selection is at 2 and path entry
    // at 3.
    EXPECT_EQ(stack().labelDepth("selected"), 2);
    EXPECT_EQ(stack().labelDepth("move"), 3);
    EXPECT_THAT(takeDisplayLog(), ElementsAre("10 select"));
    EXPECT_EQ(screen->unitOrders->unitId, tank);
    EXPECT_TRUE(screen->unitOrders->show);
    EXPECT_TRUE(screen->unitDetails->show);
    EXPECT_TRUE(targetItem->enabled) << "a tank has a weapon";
    EXPECT_EQ(topCursor(), "cursormove.bmp");
    EXPECT_EQ(topHotspot(), Vector2i(15, 15));
    EXPECT_EQ(cursorDepth(), baseCursors + 1);
    ASSERT_FALSE(screen->prompts.empty());
    EXPECT_EQ(screen->prompts.back(), "Right click on hex to set destination&press ESC to cancel");
    EXPECT_TRUE(screen->inputPrompt->show);

    // Escape reaches path entry first, which goes back to "base": the selection ends with it.
    key(escape);
    // Lets the screen catch up with Escape before the panels and prompts are examined.
    settle();
    EXPECT_TRUE(traced("exiting move on ESC"));
    EXPECT_THAT(handlerNames(), ElementsAre("map"));
    EXPECT_THAT(takeDisplayLog(), ElementsAre("10 deselect"));
    EXPECT_FALSE(screen->unitOrders->show);
    EXPECT_FALSE(screen->unitDetails->show);
    EXPECT_EQ(cursorDepth(), baseCursors);
    EXPECT_THAT(screen->prompts, IsEmpty());
    EXPECT_TRUE(bottom->events.empty()) << "Escape was consumed";
}

TEST_F(UnitSelectionTest, WhatEachKindOfUnitGets)
{
    // One row for each kind of unit: the id and showOrders go in, the rest is expected. The truck
    // differs from the tank only in the target item, the bunker gets orders but no path entry, and
    // the enemy tank gets details alone.
    struct Case {
        int32_t id;
        bool showOrders;
        std::vector<std::string> handlers;
        bool ordersShown;
        bool targetEnabled;
    };
    const Case cases[] = {
        {tank, true, {"map", "UnitSelectedHandler", "MoveInputHandler"}, true, true},
        {truck, true, {"map", "UnitSelectedHandler", "MoveInputHandler"}, true, false},
        {ownBunker, true, {"map", "UnitSelectedHandler"}, true, true},
        {enemyTank, false, {"map", "UnitSelectedHandler"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts with the item enabled, so the truck's row passes only if its selection
        // switches the item off, and no row inherits the state left by the one before.
        targetItem->enabled = true;
        select(c.id, c.showOrders);
        EXPECT_EQ(handlerNames(), c.handlers);
        // A seller opens its Buy list, which on this small screen sets the unit's panels aside while
        // it is open: they are the selection's again once it closes.
        if (screen->purchaseMenu->show) {
            screen->purchaseMenu->setShown(false, true);
            settle();
        }
        EXPECT_EQ(screen->unitOrders->show, c.ordersShown);
        EXPECT_TRUE(screen->unitDetails->show);
        EXPECT_EQ(targetItem->enabled, c.targetEnabled);
        // Ends the selection before the next case, so handlers do not pile up and both panels can
        // be seen to close.
        stack().popToLabel("base");
        stack().processPending();
        settle();
        EXPECT_FALSE(screen->unitDetails->show);
        EXPECT_FALSE(screen->unitOrders->show);
    }
}

TEST_F(UnitSelectionTest, EscapeEndsASelectionWithoutPathEntry)
{
    select(ownBunker);
    key(escape);
    EXPECT_TRUE(traced("unit selected cancelled"));
    EXPECT_THAT(handlerNames(), ElementsAre("map"));
    // The log was not taken after the selection, so it holds both entries in order.
    EXPECT_THAT(takeDisplayLog(), ElementsAre("12 select", "12 deselect"));

    // Other events go on to the handlers below.
    select(ownBunker);
    key(2);
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler"));
    // Exactly one event at the bottom also shows that the earlier Escape was consumed by the
    // selection and did not travel on.
    ASSERT_EQ(bottom->events.size(), 1u);
    EXPECT_EQ(bottom->events[0].a, 2);
}

TEST_F(UnitSelectionTest, TargetingSetsAnEnemyOrNeutralUnitAsPriorityTarget)
{
    select(tank);
    // Measured with path entry on top, so the equal depth after the target is chosen shows that
    // targeting removed its own cursor.
    const std::size_t moveCursors = cursorDepth();
    startTargeting(tank);
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler", "TargetInputHandler"));
    EXPECT_EQ(topCursor(), "cursor_xhair.bmp");
    EXPECT_EQ(topHotspot(), Vector2i(0, 0));
    EXPECT_FALSE(targetItem->enabled);
    EXPECT_EQ(screen->prompts.back(), "select priority target unit&press ESC to cancel");

    // An own unit is refused and targeting goes on; empty ground does nothing.
    leftClick({2, 5});
    // Taking the log empties it, so the next check sees only what the click on empty ground adds.
    EXPECT_THAT(takeLog(), ElementsAre("you can only target enemy units!"));
    leftClick({8, 1});
    EXPECT_THAT(takeLog(), IsEmpty());
    EXPECT_NE(top<TargetInputHandler>(), nullptr);
    // Neither click may touch the orders or leave an undo record, as no target was set.
    EXPECT_EQ(orders(tank).movement, MovementMode::Path);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);

    // A neutral unit can be targeted: the edit is recorded and the stack goes back to path entry.
    leftClick({4, 6});
    EXPECT_THAT(takeLog(), ElementsAre("targeting Scout Car"));
    EXPECT_EQ(orders(tank).movement, MovementMode::PathTarget);
    EXPECT_EQ(orders(tank).target, neutralScout);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 1u);
    EXPECT_NE(top<MoveInputHandler>(), nullptr);
    EXPECT_TRUE(targetItem->enabled);
    EXPECT_EQ(topCursor(), "cursormove.bmp");
    EXPECT_EQ(cursorDepth(), moveCursors);
    EXPECT_EQ(screen->prompts.back(), "Right click on hex to set destination&press ESC to cancel");

    // Undo gives back the plain path orders and selects the tank again.
    stack().popToLabel("base");
    stack().processPending();
    // Throws away the entries so far, so that the "10 select" found below can only come from the
    // undo.
    takeDisplayLog();
    undo();
    EXPECT_EQ(orders(tank).movement, MovementMode::Path);
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler"));
    EXPECT_THAT(takeDisplayLog(), Contains("10 select"));
    redo();
    EXPECT_EQ(orders(tank).movement, MovementMode::PathTarget);
    EXPECT_EQ(orders(tank).target, neutralScout);
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler"));
}

TEST_F(UnitSelectionTest, StackedUnitsUnderTheClickAreChosenInThePopup)
{
    // With the tank's model added, a click on {6, 3} finds two units, the enemy tank and the enemy
    // scout, and so has to ask which is meant.
    addModel(enemyTank);
    select(tank);
    startTargeting(tank);
    leftClick({6, 3});
    const auto popup = top<UnitPopupHandler>();
    ASSERT_NE(popup, nullptr) << windows.trace();
    EXPECT_THAT(popup->unitIds, ElementsAre(enemyTank, enemyScout));
    EXPECT_EQ(popup->requesterId, 0);
    // Opening the popup records no edit; the target is set only by the choice that follows.
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);

    popupChoice(enemyScout, 0);
    EXPECT_THAT(takeLog(), ElementsAre("targeting Scout Car"));
    EXPECT_EQ(orders(tank).target, enemyScout);
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler"));
}

TEST_F(UnitSelectionTest, EscapeOrARightClickEndsTargetingAlone)
{
    // Both ways out must leave the same state, so they share one loop; only the event and its
    // trace line differ.
    struct Case {
        InputEvent event;
        const char* traceLine;
    };
    const Case cases[] = {
        {{InputEvent::keyDown, escape, 0, 0}, "exiting move on ESC"},
        {{InputEvent::rightDown, 400, 300, 0}, "exiting move on right-click"},
    };
    select(tank);
    const std::size_t moveCursors = cursorDepth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traceLine);
        // The tank stays selected from before the loop, and targeting is started again on the same
        // path entry handler in each round.
        startTargeting(tank);
        send(c.event);
        EXPECT_TRUE(traced(c.traceLine));
        EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler"));
        EXPECT_TRUE(targetItem->enabled);
        EXPECT_EQ(cursorDepth(), moveCursors);
        EXPECT_EQ(screen->prompts.back(), "Right click on hex to set destination&press ESC to cancel");
        EXPECT_EQ(orders(tank).movement, MovementMode::Path);
    }
    // Checked after both rounds: neither the key nor the click may fall through to the handlers
    // below.
    EXPECT_TRUE(bottom->events.empty());
}

TEST_F(UnitSelectionTest, UndoOfTwoPathEditsGoesBackNewestFirst)
{
    select(tank);
    rightClick({4, 2});
    // A copy, so later edits to the orders leave it unchanged and it can be compared after each
    // undo and redo.
    const std::vector<HexCoord> first = orders(tank).path;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), HexCoord(4, 2));
    rightClick({6, 1});
    const std::vector<HexCoord> second = orders(tank).path;
    // The second path must be longer, or the checks below could not tell the two states apart.
    ASSERT_GT(second.size(), first.size());
    EXPECT_EQ(second.back(), HexCoord(6, 1));
    ASSERT_EQ(UndoStack::instance()->undoCount(), 2u);

    // Undo and redo run with the stack at "base", as the undo dialog and the keyboard leave it.
    stack().popToLabel("base");
    stack().processPending();
    undo();
    EXPECT_EQ(orders(tank).path, first);
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler"));
    stack().popToLabel("base");
    stack().processPending();
    undo();
    // The first edit began from an empty path, so undoing both records leads back to none.
    EXPECT_THAT(orders(tank).path, IsEmpty());
    // Run on purpose without popping to "base": the tank is still selected from the undo, and a
    // redo that did not go back first would leave a second selection on the stack.
    redo();
    EXPECT_EQ(orders(tank).path, first);
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler"))
        << "redo went back to base before selecting";
    redo();
    EXPECT_EQ(orders(tank).path, second);

    // A unit that left the edit state: the record does nothing.
    state->removeUnit(tank);
    stack().popToLabel("base");
    stack().processPending();
    undo();
    EXPECT_THAT(handlerNames(), ElementsAre("map"));
}

TEST_F(UnitSelectionTest, UndoOfAPathEditUnderAPriorityTargetRestoresBoth)
{
    select(tank);
    rightClick({4, 2});
    const std::vector<HexCoord> first = orders(tank).path;
    startTargeting(tank);
    addModel(enemyTank);
    leftClick({6, 3});
    popupChoice(enemyTank, 0);
    ASSERT_EQ(orders(tank).movement, MovementMode::PathTarget);
    EXPECT_EQ(orders(tank).path, first) << "a priority target keeps the path";
    rightClick({6, 1});
    ASSERT_GT(orders(tank).path.size(), first.size());
    // Three records: the path to (4, 2), the target, the path to (6, 1). The single undo below
    // takes back only the last, so the first path returns while the movement mode and the target
    // stay.
    ASSERT_EQ(UndoStack::instance()->undoCount(), 3u);

    stack().popToLabel("base");
    stack().processPending();
    undo();
    EXPECT_EQ(orders(tank).path, first);
    EXPECT_EQ(orders(tank).movement, MovementMode::PathTarget);
    EXPECT_EQ(orders(tank).target, enemyTank);
}

} // namespace
} // namespace vx::test
