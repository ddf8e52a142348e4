/*
 * Checks the undo history on two levels: the bare stack with records that only log their calls,
 * and real purchase, card and unload records run through the undo and redo edits. In the second
 * group the edit state, the shared undo stack and the list of pending orders have to move
 * together. A record is not given its order when made; undoing it moves the newest pending order
 * into the record, and redoing appends that same order again. Steps must therefore be undone
 * newest first, or a record would pick up another step's order.
 */
#include "TurnEditFixture.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/UndoCard.h"
#include "app/game/UndoPurchase.h"
#include "app/game/UndoStack.h"
#include "app/game/UndoUnload.h"
#include "support/UndoTestAccess.h"
#include "world/BuyUnitOrder.h"
#include "world/NullOrder.h"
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
using testing::IsEmpty;

namespace {

// Writes "undo <name>" and "redo <name>" to a shared list.
class NamedRecord : public UndoRecord {
public:
    // The list is held by reference, so records sharing it log in true call order; it has to
    // outlive every call to undo or redo.
    NamedRecord(std::string name, std::vector<std::string>& calls)
        : name_(std::move(name))
        , calls_(calls)
    {
    }
    void undo() override { calls_.push_back("undo " + name_); }
    void redo() override { calls_.push_back("redo " + name_); }

private:
    std::string name_;
    std::vector<std::string>& calls_;
};

// Walks the stack as the undo dialog does and records which records ran.
struct StackDriver {
    UndoStack stack;
    std::vector<std::string> calls;

    void push(const std::string& name) { stack.push(std::make_shared<NamedRecord>(name, calls)); }
    bool undo()
    {
        std::shared_ptr<UndoRecord> record;
        if (!UndoTestAccess::undo(stack, record))
            return false;
        UndoTestAccess::undo(*record);
        return true;
    }
    bool redo()
    {
        std::shared_ptr<UndoRecord> record;
        if (!UndoTestAccess::redo(stack, record))
            return false;
        UndoTestAccess::redo(*record);
        return true;
    }
};

} // namespace

// After three pushes and two undos, one record (a) is left to undo and two (b, c) to redo. The log
// has eight entries although the walk makes more calls, because the refused ones at either end add
// nothing. Redo hands back the record undone last, hence b before c.
TEST(UndoStackTest, UndoAndRedoMoveTheNewestRecordAndAnswerFalseOnAnEmptySide)
{
    StackDriver d;
    EXPECT_FALSE(d.undo());
    EXPECT_FALSE(d.redo());
    d.push("a");
    d.push("b");
    d.push("c");
    EXPECT_TRUE(d.undo());
    EXPECT_TRUE(d.undo());
    EXPECT_EQ(d.stack.undoCount(), 1u);
    EXPECT_EQ(d.stack.redoCount(), 2u);
    EXPECT_TRUE(d.redo());
    EXPECT_TRUE(d.undo());
    EXPECT_TRUE(d.undo());
    EXPECT_FALSE(d.undo());
    EXPECT_TRUE(d.redo());
    EXPECT_TRUE(d.redo());
    EXPECT_TRUE(d.redo());
    EXPECT_FALSE(d.redo());
    EXPECT_THAT(d.calls, ElementsAre("undo c", "undo b", "redo b", "undo b", "undo a", "redo a", "redo b", "redo c"));
}

TEST(UndoStackTest, APushEmptiesTheRedoSideAndClearEmptiesBoth)
{
    StackDriver d;
    d.push("a");
    d.push("b");
    ASSERT_TRUE(d.undo());
    ASSERT_EQ(d.stack.redoCount(), 1u);
    // Pushing c while b waits to be redone drops b for good: the undo side is then a and c, the
    // redo side empty.
    d.push("c");
    EXPECT_EQ(d.stack.redoCount(), 0u);
    EXPECT_FALSE(d.redo());
    EXPECT_EQ(d.stack.undoCount(), 2u);

    // One undo first, so that clear finds a record on both sides.
    ASSERT_TRUE(d.undo());
    d.stack.clear();
    EXPECT_EQ(d.stack.undoCount(), 0u);
    EXPECT_EQ(d.stack.redoCount(), 0u);
    EXPECT_FALSE(d.undo());
    EXPECT_FALSE(d.redo());
}

// ---- the records with their pending orders ----

class UndoRecordsTest : public TurnEditFixture {
protected:
    // A unit bought and placed as the placement handler does: paid, placed, its order appended
    // and its record pushed.
    std::shared_ptr<UndoPurchase> buy(const std::string& kind, int32_t id, const HexCoord& hex)
    {
        // The cost is taken off without a check, so a test has to set enough gold beforehand if it
        // wants a balance that isn't negative. The order is in the pending list before any undo
        // can run, which is when the record looks for it.
        std::shared_ptr<Unit> bought = place(kind, id, me, hex);
        playerOf(me).gold -= bought->cost;
        auto order = std::make_shared<BuyUnitOrder>();
        GameFlowState::instance()->pendingOrders.push_back(order);
        auto record = std::make_shared<UndoPurchase>(bought);
        UndoStack::instance()->push(record);
        return record;
    }
    // Returns the live list, so a test that appends here changes what the next undo takes.
    static std::vector<std::shared_ptr<Order>>& pending() { return GameFlowState::instance()->pendingOrders; }
};

TEST_F(UndoRecordsTest, APurchaseUndoneRefundsAndTakesUnitAndOrderOutAndRedoPutsThemBack)
{
    playerOf(me).gold = 300;
    const auto record = buy("infantry", 40, {2, 2});
    const int32_t cost = record->unit->cost;
    // A free unit would make the refund checks pass without any refund, and the later balance of
    // cost - 1 would be negative.
    ASSERT_GT(cost, 0);
    // Kept before the undo empties the list, so that the later checks can tell the same order
    // object from an equal new one.
    const std::shared_ptr<Order> order = pending().back();
    ASSERT_EQ(gold(), 300 - cost);

    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(gold(), 300);
    EXPECT_THAT(pending(), IsEmpty());
    EXPECT_EQ(unit(40), nullptr);
    EXPECT_EQ(record->order, order);
    EXPECT_EQ(screen->goldClock->gold->text, "300");

    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_EQ(gold(), 300 - cost);
    EXPECT_THAT(pending(), ElementsAre(order));
    EXPECT_EQ(unit(40), record->unit);
    EXPECT_EQ(record->unit->position, (HexCoord{2, 2}));
    EXPECT_EQ(record->unit->orientation, 3);

    // Without the gold the redo still puts unit and order back and takes nothing.
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    // One gold short of the price: the balance must stay at cost - 1 rather than go to -1.
    playerOf(me).gold = cost - 1;
    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_EQ(gold(), cost - 1);
    EXPECT_THAT(pending(), ElementsAre(order));
    EXPECT_EQ(unit(40), record->unit);
}

TEST_F(UndoRecordsTest, ARecordWithoutItsLocalPlayerDoesNothing)
{
    const auto record = buy("infantry", 40, {2, 2});
    // No player 9 is in the game, so the record changes neither units nor orders. The stack still
    // counts the step as undone, and the record moves to the redo side.
    ClientSession::instance()->viewedPlayerId = 9;
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(pending().size(), 1u);
    EXPECT_EQ(unit(40), record->unit);
    EXPECT_EQ(UndoStack::instance()->redoCount(), 1u);
}

TEST_F(UndoRecordsTest, UndoingACardPlayedAfterAPurchaseTakesTheCardsOrder)
{
    const auto purchase = buy("infantry", 40, {2, 2});
    const std::shared_ptr<Order> purchaseOrder = pending().back();

    // A card whose maker does nothing but count its calls.
    struct CountingMaker : OrderMaker {
        int cancels = 0;
        int redos = 0;
        void cancel() override { ++cancels; }
        void redo() override { ++redos; }
        std::shared_ptr<CardDesc> getDesc() const override { return nullptr; }
        const char* getClassName() const override { return "CountingMaker"; }
        std::unique_ptr<Persistable> clone() const override { return std::make_unique<CountingMaker>(*this); }
    };
    auto maker = std::make_shared<CountingMaker>();
    const auto cardOrder = std::make_shared<NullOrder>();
    // Appended behind the purchase's order, so the undo has to take from the end of the list;
    // taking the front would remove the purchase's order instead.
    pending().push_back(cardOrder);
    auto card = std::make_shared<UndoCard>(maker);
    UndoStack::instance()->push(card);

    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(maker->cancels, 1);
    EXPECT_EQ(card->order, cardOrder);
    EXPECT_THAT(pending(), ElementsAre(purchaseOrder));
    EXPECT_EQ(unit(40), purchase->unit);

    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_EQ(maker->redos, 1);
    EXPECT_THAT(pending(), ElementsAre(purchaseOrder, cardOrder));

    // Both undone, newest first; then a card record with no order left to take takes nothing.
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_THAT(pending(), IsEmpty());
    EXPECT_EQ(purchase->order, purchaseOrder);
    // The record is now run directly, past the stack, with no order of its own and none pending.
    // Undo must cope with the empty list, and redo must not append a null order.
    card->order.reset();
    UndoTestAccess::undo(*card);
    EXPECT_EQ(card->order, nullptr);
    UndoTestAccess::redo(*card);
    EXPECT_THAT(pending(), IsEmpty());
}

TEST_F(UndoRecordsTest, AnUnloadUndoneLoadsThePassengerBackAndRedoUnloadsAgain)
{
    const auto transport = std::dynamic_pointer_cast<TransportUnit>(place("transport", 50, me, {3, 3}));
    ASSERT_TRUE(transport);
    std::shared_ptr<Unit> passenger;
    ASSERT_TRUE(PersistableFactory::instance()->restore("units/infantry", passenger));
    // The passenger is set up by hand instead of through place, since it must be known only to its
    // transport and not yet stand on the map as a unit of its own.
    passenger->id = 51;
    passenger->setOwner(me);
    passenger->resetState();
    transport->passenger = passenger;

    // The unload as the unit orders menu makes it: the record first, then the order.
    int32_t unloaded = 0;
    ASSERT_TRUE(edit->unloadTransport(50, unloaded));
    ASSERT_EQ(unloaded, 51);
    // The record names the passenger by id but holds the transport itself, which is out of the
    // state while unloaded and could not be found there by id.
    auto record = std::make_shared<UndoUnload>(51, transport);
    UndoStack::instance()->push(record);
    const auto order = std::make_shared<UnloadOrder>();
    pending().push_back(order);

    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(unit(51), nullptr);
    EXPECT_EQ(unit(50), transport);
    EXPECT_EQ(transport->position, (HexCoord{3, 3}));
    EXPECT_EQ(transport->passenger, passenger);
    EXPECT_THAT(pending(), IsEmpty());
    EXPECT_EQ(record->order, order);

    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_EQ(unit(50), nullptr);
    EXPECT_EQ(unit(51), passenger);
    EXPECT_EQ(passenger->position, (HexCoord{3, 3}));
    EXPECT_THAT(pending(), ElementsAre(order));

    // A passenger gone from the state: undo does nothing.
    ASSERT_TRUE(edit->removeUnit(51));
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(unit(50), nullptr);
    EXPECT_THAT(pending(), ElementsAre(order));
}
