/*
 * Drives the placing of a bought unit, and the stopping of a playback, through the input handler
 * stack with simulated keys and clicks. The purchase takes the gold first; a PlaceUnitHandler is
 * then pushed and either puts the unit on a hex, leaving a BuyUnitOrder and one undo record, or is
 * left early and gives the gold back. The tests compare the game state with what the player sees:
 * cursors, prompts, overlays and the names of the handlers on the stack. The cursor depth is taken
 * before a push, so that a cursor left behind shows up.
 */
#include "TurnEditingTest.h"

#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/PlaybackInputHandler.h"
#include "app/game/UnitSelectedHandler.h"
#include "world/BuyUnitOrder.h"
#include "world/HexPlayback.h"

#include <gmock/gmock.h>

#include <functional>

namespace vx::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Supplies the purchase step the placement tests share. The gold is gone as soon as buyTank
// returns, so a test that buys must place the unit or leave the handler to bring the balance back
// to 500.
class PlaceUnitHandlerTest : public TurnEditingTest {
protected:
    // A tank bought from the local player's bunker, to be placed next to it.
    std::shared_ptr<PlaceUnitHandler> buyTank()
    {
        std::shared_ptr<Unit> bought;
        EXPECT_TRUE(state->purchaseUnit(local, "units/tank", bought)) << windows.trace();
        // EXPECT does not end the function, so a failed purchase returns null here; callers check
        // for it with ASSERT_NE before they push the handler.
        if (!bought)
            return nullptr;
        HexRegion around;
        // Neighbours that lie off the map are skipped. Those on it come first in the list, so
        // hexes.front() is a hex beside the bunker and the blocked hex is last.
        for (int d = 0; d < HexCoord::directionCount; ++d) {
            const HexCoord hex = HexCoord(0, 0).neighbour(d);
            if (currentMap()->hexes.count(hex))
                around.hexes.push_back(hex);
        }
        // A hex where the enemy tank stands, which insertion refuses.
        around.hexes.push_back({6, 3});
        return std::make_shared<PlaceUnitHandler>(bought, ownBunker, around);
    }
    // Must match the handler's prompt to the letter; the ampersand stands between the two parts of
    // the text.
    static std::string promptFor(const Unit& unit)
    {
        return "select a starting hex to place " + unit.fullName + "&press ESC to cancel";
    }
};

// Follows one handler through two refused clicks, a successful one, a late call, then undo and
// redo. The order matters: the refusals have to leave the handler usable for the click that
// succeeds.
TEST_F(PlaceUnitHandlerTest, ABoughtUnitIsPlacedOnAnAllowedHexAndSelected)
{
    const std::size_t baseCursors = cursorDepth();
    const auto place = buyTank();
    ASSERT_NE(place, nullptr);
    const std::shared_ptr<Unit> bought = place->unit;
    // 500 - 150 = 350, before the handler has been pushed: buying charges, placing does not.
    EXPECT_EQ(gold(), 350);
    push(place);
    EXPECT_EQ(topCursor(), "cursorplace.bmp");
    EXPECT_EQ(topHotspot(), Vector2i(16, 30));
    EXPECT_EQ(screen->prompts.back(), promptFor(*bought));
    EXPECT_EQ(place->placementOverlay.size(), place->allowed.hexes.size());
    // The ids the handler keeps must be those registered with the terrain, or it could not take
    // its overlays away later.
    for (const int id : place->placementOverlay)
        EXPECT_TRUE(terrain->overlays.count(id)) << id;

    // Outside the allowed hexes, and on a hex whose unit blocks it: the handler stays.
    leftClick({5, 5});
    // Each check expects just its own message, which works because reading the log also empties
    // it.
    EXPECT_THAT(takeLog(), ElementsAre("unit must be placed in your starting region!"));
    // This hex is in the allowed list, so the click gets past the region check and is refused at
    // insertion, hence the different message.
    leftClick({6, 3});
    EXPECT_THAT(takeLog(), ElementsAre("unable to place unit"));
    EXPECT_TRUE(traced("insert unit failed"));
    EXPECT_EQ(top<PlaceUnitHandler>(), place);
    EXPECT_THAT(GameFlowState::instance()->pendingOrders, IsEmpty());

    const HexCoord target = place->allowed.hexes.front();
    leftClick(target);
    std::shared_ptr<Unit> placed;
    ASSERT_TRUE(state->findUnit(bought->id, placed));
    // Compares pointers: the state must hold the very object that was bought, not a second unit
    // with the same id.
    EXPECT_EQ(placed, bought);
    EXPECT_EQ(placed->position, target);
    EXPECT_EQ(placed->orientation, 3);
    ASSERT_EQ(GameFlowState::instance()->pendingOrders.size(), 1u);
    const auto order = std::dynamic_pointer_cast<BuyUnitOrder>(GameFlowState::instance()->pendingOrders[0]);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->sellerId, ownBunker);
    EXPECT_EQ(order->unitId, bought->id);
    EXPECT_EQ(order->unitDef, "units/tank");
    EXPECT_EQ(order->position, target);
    // Buying and placing together make one record, so a single undo takes back both.
    ASSERT_EQ(UndoStack::instance()->undoCount(), 1u);
    const std::string id = std::to_string(bought->id);
    EXPECT_THAT(takeDisplayLog(), ElementsAre(id + " purchased", id + " select"));
    EXPECT_EQ(gold(), 350) << "placed, not refunded";

    // The new unit is selected, with path entry; the placement's cursor, prompt and overlay are
    // gone.
    EXPECT_TRUE(place->placed);
    // Listed from the bottom up: the placement handler has been replaced by two handlers, with
    // path entry on top.
    EXPECT_THAT(handlerNames(), ElementsAre("map", "UnitSelectedHandler", "MoveInputHandler"));
    EXPECT_EQ(top<MoveInputHandler>()->unitId, bought->id);
    // One above the base, not two: the placement cursor was taken off before the move cursor came
    // on.
    EXPECT_EQ(cursorDepth(), baseCursors + 1);
    EXPECT_EQ(topCursor(), "cursormove.bmp");
    EXPECT_THAT(screen->prompts, ElementsAre("Right click on hex to set destination&press ESC to cancel"));
    EXPECT_THAT(place->placementOverlay, IsEmpty());
    EXPECT_TRUE(terrain->overlays.empty());
    EXPECT_FALSE(traced("purchase unit cancelled"));

    // The handler is gone: it cannot place twice, even when called again.
    std::shared_ptr<InputHandler> pushOut;
    bool pushFlag = false;
    std::string popLabel;
    const Vector2i p = pixelOf(place->allowed.hexes[1]);
    // The local shared_ptr keeps the handler alive after it left the stack, so it can be called
    // directly. It reports the event as handled, but the order count stays at 1.
    EXPECT_TRUE(place->handle({InputEvent::leftDown, p.x, p.y, 0}, pushOut, pushFlag, popLabel));
    EXPECT_FALSE(pushFlag);
    EXPECT_EQ(GameFlowState::instance()->pendingOrders.size(), 1u);

    // The record is the purchase's: undo takes unit and order back and refunds, redo redoes.
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_FALSE(state->findUnit(bought->id, placed));
    EXPECT_THAT(GameFlowState::instance()->pendingOrders, IsEmpty());
    EXPECT_EQ(gold(), 500);
    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_TRUE(state->findUnit(bought->id, placed));
    EXPECT_EQ(GameFlowState::instance()->pendingOrders.size(), 1u);
    EXPECT_EQ(gold(), 350);
}

// Leaving by Escape, by a right click or by being popped from outside must end the same way, so
// the refund can't depend on which input arrived.
TEST_F(PlaceUnitHandlerTest, LeavingBeforePlacingRefundsThePurchase)
{
    const std::size_t baseCursors = cursorDepth();
    const std::function<void()> leaves[] = {
        [this] { key(escape); },
        [this] { send({InputEvent::rightDown, 10, 10, 0}); },
        [] {
            // No input event is involved here: the stack is unwound to its base, and
            // processPending makes the pop take effect.
            stack().popToLabel("base");
            stack().processPending();
        },
    };
    for (std::size_t i = 0; i < std::size(leaves); ++i) {
        SCOPED_TRACE(i);
        const auto place = buyTank();
        ASSERT_NE(place, nullptr);
        push(place);
        // Also checks the round before: had its refund failed, the second purchase would leave 200
        // instead of 350.
        EXPECT_EQ(gold(), 350);
        leaves[i]();
        EXPECT_EQ(gold(), 500);
        EXPECT_THAT(takeLog(), ElementsAre("purchase unit cancelled "));
        EXPECT_THAT(handlerNames(), ElementsAre("map"));
        EXPECT_EQ(cursorDepth(), baseCursors);
        EXPECT_THAT(screen->prompts, IsEmpty());
        EXPECT_TRUE(terrain->overlays.empty());
        std::shared_ptr<Unit> inState;
        EXPECT_FALSE(state->findUnit(place->unit->id, inState));
        EXPECT_THAT(GameFlowState::instance()->pendingOrders, IsEmpty());
        EXPECT_EQ(screen->goldClock->gold->text, "500") << "the HUD shows the refund";
    }
    EXPECT_TRUE(traced("place unit cancelled "));
    // The handler used up the Escape and the right click itself; neither was passed down to the
    // map's handler.
    EXPECT_TRUE(bottom->events.empty());
}

TEST_F(PlaceUnitHandlerTest, EscapeOrARightClickStopsThePlayback)
{
    const std::size_t baseCursors = cursorDepth();
    const InputEvent stops[] = {{InputEvent::keyDown, escape, 0, 0}, {InputEvent::rightDown, 5, 5, 0}};
    for (const InputEvent& stop : stops) {
        SCOPED_TRACE(stop.type);
        // A new playback for each round, because the stop in the round before has cleared the
        // playing flag.
        GameFlowState::instance()->currentPlayback = std::make_unique<HexPlayback>();
        GameFlowState::instance()->currentPlayback->playing = true;
        push(std::make_shared<PlaybackInputHandler>());
        EXPECT_EQ(topCursor(), "cursorplay.bmp");
        EXPECT_EQ(topHotspot(), Vector2i(0, 0));
        leftClickAt(200, 200);
        EXPECT_TRUE(GameFlowState::instance()->currentPlayback->playing) << "a left click does nothing";
        EXPECT_THAT(handlerNames(), ElementsAre("map", "PlaybackInput"));
        send(stop);
        EXPECT_FALSE(GameFlowState::instance()->currentPlayback->playing);
        EXPECT_THAT(handlerNames(), ElementsAre("map"));
        EXPECT_EQ(cursorDepth(), baseCursors);
    }
    // Two rounds with one left click each give 2 events. A stopping key or click that was passed
    // on as well would raise the count.
    ASSERT_EQ(bottom->events.size(), 2u) << "only the left clicks went on";
    EXPECT_EQ(bottom->events[0].type, InputEvent::leftDown);
}

} // namespace
} // namespace vx::test
