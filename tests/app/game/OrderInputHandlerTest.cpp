/*
 * Plays cards through OrderInputHandler from push to exit, with a ScriptedMaker whose script lists
 * the inputs the card asks for. Pushing the handler starts the maker, which takes 30 of the
 * player's 100 gold and the card from the hand; clicks and unit choices then feed it hexes or
 * units. An exit with the inputs complete leads to makeOrder, a new pending order and an undo
 * record, while an exit before that leads to cancel and a refund. The results are read from the
 * shared game state, the undo stack, the cursor stack, the prompts, the maker's recorded calls and
 * the trace.
 */
#include "ScriptedMaker.h"
#include "TurnEditFixture.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/UndoCard.h"
#include "game/GameObject.h"
#include "game/UnitPopupHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The maker and handler are built afresh for each test but stay unlinked to the stack, so a test
// can still change script, refusals or gold before push(handler) starts the card.
class OrderInputHandlerTest : public TurnEditFixture {
protected:
    void SetUp() override
    {
        TurnEditFixture::SetUp();
        giveCard("testCard", 2);
        maker->cardName = "testCard";
        // Slot 2 with nothing in 0 and 1 makes a returned card visible by position: the hand reads
        // "", "", "testCard", and not just "testCard".
        maker->cardSlot = 2;
        handler->maker = maker;
        handler->hexCursor = cursor("cursorhex.bmp");
        handler->unitCursor = cursor("cursorunit.bmp");
        // Taken before the handler is pushed, so cursorsPushed() counts only what the card adds.
        // The subtraction is unsigned: popping below this depth would show up as a huge number.
        cursorsBefore = WindowManager::instance()->cursors().size();
        // An order of an earlier edit, which the card must leave alone.
        earlier = std::make_shared<NullOrder>();
        GameFlowState::instance()->pendingOrders.push_back(earlier);
    }

    static std::shared_ptr<Cursor2D> cursor(const std::string& name)
    {
        auto made = std::make_shared<Cursor2D>();
        EXPECT_TRUE(made->load(name, 15, 15));
        return made;
    }
    std::vector<std::shared_ptr<Order>>& pending() { return GameFlowState::instance()->pendingOrders; }
    size_t cursorsPushed() const { return WindowManager::instance()->cursors().size() - cursorsBefore; }
    std::string topCursor() const { return WindowManager::instance()->cursors().back().cursor(); }
    std::vector<std::string> handlerTrace()
    {
        // Only trace lines matching these fragments are compared, so a new handler message needs
        // its fragment here before a test can notice it. The fragment "order input" is what covers
        // "order input cancelled ".
        return traced({"order input", "exiting orderinputhandler", "order created", "failed making order",
            "pickhex failed", "hex accepted", "failed adding", "unit accepted", "input handler activate failed",
            "hex refused", "unit refused", "charging player", "refunding player"});
    }

    std::shared_ptr<ScriptedMaker> maker = std::make_shared<ScriptedMaker>();
    std::shared_ptr<OrderInputHandler> handler = std::make_shared<OrderInputHandler>();
    std::shared_ptr<Order> earlier;
    size_t cursorsBefore = 0;
};

// With an empty script the handler is Complete right after the push, yet it stays on the stack
// until an event arrives. Gold is already down from 100 to 70 at that point, while the pending
// orders still hold only the earlier one.
TEST_F(OrderInputHandlerTest, AMakerThatNeedsNoInputMakesItsOrderAtTheNextEventOfAnyKind)
{
    push(handler);
    ASSERT_EQ(stackDepth(), 1u);
    EXPECT_EQ(handler->state, OrderInputState::Complete);
    EXPECT_EQ(gold(), 70);
    EXPECT_THAT(pending(), ElementsAre(earlier));

    // A plain mouse move is enough to finish the card; the event's content plays no part.
    send({InputEvent::mouseMove, 3, 0, 0});
    EXPECT_EQ(stackDepth(), 0u);
    ASSERT_EQ(pending().size(), 2u);
    EXPECT_NE(pending().back(), earlier);
    ASSERT_EQ(UndoStack::instance()->undoCount(), 1u);
    EXPECT_THAT(maker->calls, ElementsAre("start", "makeOrder"));
    EXPECT_THAT(handlerTrace(), ElementsAre("charging player 1 30 gold to use test card",
        "exiting orderinputhandler with valid state -- creating order", "order created"));
    EXPECT_EQ(cursorsPushed(), 0u);
    EXPECT_THAT(screen->prompts, IsEmpty());

    // The record it pushed takes the card back and plays it again.
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(gold(), 100);
    EXPECT_THAT(hand(), ElementsAre("", "", "testCard"));
    // Undo must remove exactly the order this card added, so the earlier one is still there and
    // alone.
    EXPECT_THAT(pending(), ElementsAre(earlier));
    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_EQ(gold(), 70);
    EXPECT_THAT(hand(), IsEmpty());
    EXPECT_EQ(pending().size(), 2u);
}

TEST_F(OrderInputHandlerTest, ARefusedStartNeverBecomesActiveAndLeavesNoCursorOrPrompt)
{
    maker->script = {HexInput};
    // One gold less than the cost of 30, the nearest value that must be refused.
    playerOf(me).gold = 29;
    push(handler);
    EXPECT_EQ(stackDepth(), 0u);
    EXPECT_EQ(handler->state, OrderInputState::Failed);
    EXPECT_EQ(gold(), 29);
    EXPECT_THAT(hand(), ElementsAre("", "", "testCard"));
    EXPECT_EQ(cursorsPushed(), 0u);
    EXPECT_THAT(screen->prompts, IsEmpty());
    // No "cancel" follows a refused start: nothing was paid, and a refund here would turn 29 gold
    // into 59.
    EXPECT_THAT(maker->calls, ElementsAre("start"));
    // The charging line is traced before the gold is found too low, so it does not prove that a
    // charge took place.
    EXPECT_THAT(handlerTrace(),
        ElementsAre("charging player 1 30 gold to use test card", "input handler activate failed -- dropping handler"));
    EXPECT_THAT(pending(), ElementsAre(earlier));
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
}

TEST_F(OrderInputHandlerTest, EscapeAfterTwoOfThreeInputsRefundsAndLeavesThePendingOrders)
{
    maker->script = {HexInput, HexInput, HexInput};
    maker->allowed = {{1, 1}, {2, 1}, {3, 1}};
    push(handler);
    ASSERT_EQ(stackDepth(), 1u);
    EXPECT_EQ(gold(), 70);
    EXPECT_THAT(hand(), IsEmpty());
    EXPECT_THAT(screen->prompts, ElementsAre("input 1&press ESC to cancel"));
    // The prompt widget holds only the part before the "&", while screen->prompts records the
    // whole string.
    EXPECT_EQ(screen->inputPrompt->prompt->text, "input 1");
    ASSERT_EQ(cursorsPushed(), 1u);
    EXPECT_EQ(topCursor(), "cursorhex.bmp");
    // One overlay entry for each of the three allowed hexes.
    EXPECT_EQ(handler->placementOverlay.size(), 3u);
    EXPECT_TRUE(handler->hexesShown);

    click({1, 1});
    click({2, 1});
    EXPECT_THAT(maker->hexes, ElementsAre(HexCoord{1, 1}, HexCoord{2, 1}));
    EXPECT_THAT(screen->prompts, ElementsAre("input 3&press ESC to cancel"));
    // Moving to the next input must swap the cursor and not stack another one: after three inputs
    // opened, still one is pushed.
    EXPECT_EQ(cursorsPushed(), 1u);

    // The third input is still open, so the two hexes already given are dropped with the card and
    // makeOrder is not called.
    escape();
    EXPECT_EQ(stackDepth(), 0u);
    EXPECT_EQ(gold(), 100);
    EXPECT_THAT(hand(), ElementsAre("", "", "testCard"));
    EXPECT_THAT(pending(), ElementsAre(earlier));
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    EXPECT_EQ(cursorsPushed(), 0u);
    EXPECT_THAT(screen->prompts, IsEmpty());
    EXPECT_TRUE(handler->placementOverlay.empty());
    EXPECT_TRUE(terrain->overlays.empty());
    EXPECT_THAT(maker->calls, ElementsAre("start", "addHex 1,1", "addHex 2,1", "cancel"));
    EXPECT_THAT(handlerTrace(), ElementsAre("charging player 1 30 gold to use test card", "hex accepted", "hex accepted",
        "order input cancelled ", "exiting orderinputhandler with invalid state -- canceling order",
        "refunding player 1 30 gold for canceling test card"));
}

// Two ways out that do not use Escape: way 0 sends a right click, way 1 has the stack remove the
// handler without sending it any event. The refund must therefore hang on the handler's exit and
// not only on its input handling.
TEST_F(OrderInputHandlerTest, ARightClickOrAPopBelowTheHandlerCancelsTheCardToo)
{
    for (int way = 0; way < 2; ++way) {
        auto one = std::make_shared<OrderInputHandler>(*handler);
        // Copying the handler copies only its pointer to the maker, so each round needs its own
        // maker, or the calls of both rounds would mix.
        auto oneMaker = std::make_shared<ScriptedMaker>(*maker);
        oneMaker->script = {HexInput};
        one->maker = oneMaker;
        push(one);
        ASSERT_EQ(stackDepth(), 1u);
        // Starting at 70 again in the second round also shows that the first round gave its 30
        // gold back.
        ASSERT_EQ(gold(), 70);
        if (way == 0) {
            send({InputEvent::rightDown, 5, 5, 0});
        } else {
            InputHandlerStack::instance()->popToLabel("base");
            InputHandlerStack::instance()->processPending();
        }
        EXPECT_EQ(stackDepth(), 0u) << way;
        EXPECT_EQ(gold(), 100) << way;
        EXPECT_THAT(oneMaker->calls, ElementsAre("start", "cancel")) << way;
        EXPECT_EQ(cursorsPushed(), 0u) << way;
    }
}

// Each failed attempt leaves the first input open, and only accepted hexes count towards the two
// that the script asks for. The hex {1, 1} is first lost to a failed add and then taken on the
// second try.
TEST_F(OrderInputHandlerTest, TheHexInputTracesAndLogsEachRefusal)
{
    maker->script = {HexInput, HexInput};
    maker->refusedHexes = {{5, 5}};
    push(handler);

    // Off the terrain: the screen's corner shows no hex.
    send({InputEvent::leftDown, 1, 1, 0});
    click({5, 5});
    maker->failAdding = true;
    click({1, 1});
    maker->failAdding = false;
    // Other events pass through to the handlers below.
    send({InputEvent::wheel, 120, 0, 0});
    click({1, 1});
    click({2, 2});
    EXPECT_EQ(stackDepth(), 0u);

    // The missed terrain is only traced, while the refusal and the failed add also reach the
    // player's log. The failed add is worded differently in the two places: "error adding hex" in
    // the log, "failed adding hex" in the trace.
    EXPECT_THAT(log->lines, ElementsAre("hex refused for test", "error adding hex"));
    EXPECT_THAT(handlerTrace(), ElementsAre("charging player 1 30 gold to use test card", "pickhex failed",
        "hex refused for test", "failed adding hex", "hex accepted", "hex accepted",
        "exiting orderinputhandler with valid state -- creating order", "order created"));
    EXPECT_THAT(maker->hexes, ElementsAre(HexCoord{1, 1}, HexCoord{2, 2}));
    EXPECT_EQ(pending().size(), 2u);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 1u);
    EXPECT_THAT(screen->prompts, IsEmpty());
    EXPECT_EQ(cursorsPushed(), 0u);
}

// An empty list of allowed hexes means there is nothing to draw, not that every hex is forbidden:
// the click on {3, 2} is still accepted.
TEST_F(OrderInputHandlerTest, AHexInputWithoutAllowedHexesShowsNoOverlayYetTakesValidHexes)
{
    maker->script = {HexInput, HexInput};
    push(handler);
    EXPECT_FALSE(handler->hexesShown);
    EXPECT_TRUE(handler->placementOverlay.empty());
    EXPECT_TRUE(terrain->overlays.empty());
    click({3, 2});
    EXPECT_THAT(maker->hexes, ElementsAre(HexCoord{3, 2}));
}

// All inputs are given here, but makeOrder itself fails. The handler must then end as Failed and
// call cancel after makeOrder, so that the 30 gold come back and no undo record is left for an
// order that does not exist.
TEST_F(OrderInputHandlerTest, AMakerThatCannotMakeItsOrderIsCancelledWithoutOrderOrRecord)
{
    maker->script = {HexInput};
    maker->orderMade = false;
    push(handler);
    click({2, 2});
    EXPECT_EQ(stackDepth(), 0u);
    EXPECT_EQ(handler->state, OrderInputState::Failed);
    EXPECT_THAT(maker->calls, ElementsAre("start", "addHex 2,2", "makeOrder", "cancel"));
    EXPECT_EQ(gold(), 100);
    EXPECT_THAT(pending(), ElementsAre(earlier));
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    EXPECT_THAT(handlerTrace(), Contains("failed making order -- canceling card"));
}

TEST_F(OrderInputHandlerTest, AUnitInputTakesTheUnitUnderTheClickOnlyWhileTheTurnIsEdited)
{
    maker->script = {UnitInput, HexInput};
    // Unit 7 belongs to player 2 and unit 8 to player 3; unit 8 is the one the maker refuses.
    place("infantry", 7, 2, {3, 3});
    place("infantry", 8, 3, {4, 2});
    maker->refusedUnit = 8;
    push(handler);
    EXPECT_EQ(topCursor(), "cursorunit.bmp");
    EXPECT_TRUE(handler->placementOverlay.empty());

    // The same click on {3, 3} is tried in Playback first and again at the end in EditTurn, so the
    // client state is the only difference between being turned down and being accepted.
    GameFlowState::instance()->clientState = ClientState::Playback;
    click({3, 3});
    GameFlowState::instance()->clientState = ClientState::EditTurn;
    click({4, 2});
    click({0, 5}); // empty ground: nothing
    click({3, 3});
    EXPECT_THAT(maker->units, ElementsAre(7));
    EXPECT_EQ(topCursor(), "cursorhex.bmp");
    // The unit cursor was replaced by the hex cursor when the second input opened, leaving a
    // single one pushed.
    EXPECT_EQ(cursorsPushed(), 1u);
    EXPECT_THAT(log->lines, ElementsAre("not in edit turn mode", "unit refused for test"));
    EXPECT_THAT(handlerTrace(), ElementsAre("charging player 1 30 gold to use test card", "unit refused for test",
        "unit accepted for card"));
}

// With two units on the hex the click alone decides nothing: the popup goes on top of the handler
// and the maker gets no unit until a unitChosen event arrives.
TEST_F(OrderInputHandlerTest, SeveralUnitsUnderTheCursorOpenThePopupAndTheChoiceContinuesTheCard)
{
    maker->script = {UnitInput, UnitInput};
    // A resource and the infantry taking it.
    place("resource", 9, 0, {3, 3});
    place("infantry", 7, 2, {3, 3});
    // The popup stands over the first unit's figure.
    for (const int32_t id : {7, 9}) {
        auto figure = std::make_shared<GameObject>();
        figure->unitId = id;
        World::instance()->addGameObject(figure);
    }
    push(handler);

    click({3, 3});
    ASSERT_EQ(stackDepth(), 2u) << windows.trace();
    auto popup = std::dynamic_pointer_cast<UnitPopupHandler>(InputHandlerStack::instance()->handlers().back());
    ASSERT_TRUE(popup);
    EXPECT_THAT(popup->unitIds, testing::UnorderedElementsAre(7, 9));
    EXPECT_TRUE(maker->units.empty());

    send({InputEvent::unitChosen, 9, 0, 0});
    EXPECT_THAT(maker->units, ElementsAre(9));
    // One of two units is in, so the card keeps collecting and asks for input 2.
    EXPECT_EQ(handler->state, OrderInputState::Collecting);
    EXPECT_THAT(screen->prompts, ElementsAre("input 2&press ESC to cancel"));

    // A failure to add is logged; the same input stays open.
    maker->failAdding = true;
    send({InputEvent::unitChosen, 7, 0, 0});
    EXPECT_THAT(log->lines, ElementsAre("failed adding unit"));
    maker->failAdding = false;
    send({InputEvent::unitChosen, 7, 0, 0});
    EXPECT_THAT(maker->units, ElementsAre(9, 7));
    // The second unit completes the script and the order joins the earlier one.
    EXPECT_EQ(pending().size(), 2u);
}

// Neither the click nor the unit choice reaches the maker, whose calls stay at "start". The card
// remains open and paid for until Escape refunds it.
TEST_F(OrderInputHandlerTest, APlayerInputTakesNoClickAndWaitsForCancel)
{
    maker->script = {PlayerInput};
    push(handler);
    EXPECT_EQ(cursorsPushed(), 0u); // the definition has no player cursor
    click({2, 2});
    send({InputEvent::unitChosen, 7, 0, 0});
    EXPECT_EQ(stackDepth(), 1u);
    EXPECT_EQ(handler->state, OrderInputState::Collecting);
    EXPECT_THAT(maker->calls, ElementsAre("start"));
    escape();
    EXPECT_EQ(stackDepth(), 0u);
    EXPECT_EQ(gold(), 100);
}
