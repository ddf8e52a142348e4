// The unit orders menu's "unload" on the bundled unit table: the passenger put on the map, the
// undo record and the unload order, and their undo and redo.

#include "../game/TurnEditFixture.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/UndoStack.h"
#include "app/screens/UnitOrdersMenu.h"
#include "ui/WindowCommandType.h"
#include "world/TransportUnit.h"
#include "world/UnloadOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vx;
using namespace vx::test;

namespace {

constexpr int32_t transportId = 21;
constexpr int32_t passengerId = 22;

class UnitOrdersUnloadTest : public TurnEditFixture {
protected:
    void SetUp() override
    {
        TurnEditFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // The cast yields null if the table's "transport" is not a TransportUnit, and the next
        // assertion then ends the set-up.
        loaded = std::dynamic_pointer_cast<TransportUnit>(place("transport", transportId, me, {3, 3}));
        ASSERT_TRUE(loaded);
        std::shared_ptr<Unit> rider;
        ASSERT_TRUE(PersistableFactory::instance()->restore("units/infantry", rider) && rider);
        rider->id = passengerId;
        rider->setOwner(me);
        // The rider hangs only on its transport and is not placed on the map, so unit(passengerId)
        // finds it only after an unload.
        loaded->passenger = rider;
        // An earlier pending order of the turn, which the unload comes after.
        earlier = std::make_shared<UnloadOrder>();
        earlier->unitId = 99;
        GameFlowState::instance()->pendingOrders.push_back(earlier);
    }
    void unload(int32_t unitId)
    {
        UnitOrdersMenu& menu = *screen->unitOrders;
        menu.unitId = unitId;
        menu.onCommand(WindowCommandType::click, "unload");
    }
    std::vector<std::shared_ptr<Order>>& pending() { return GameFlowState::instance()->pendingOrders; }

    std::shared_ptr<TransportUnit> loaded;
    std::shared_ptr<UnloadOrder> earlier;
};

} // namespace

TEST_F(UnitOrdersUnloadTest, UnloadPutsThePassengerDownRecordsItAndAppendsTheOrderAndUndoRedoFollow)
{
    unload(transportId);
    ASSERT_NE(unit(passengerId), nullptr) << windows.trace();
    EXPECT_EQ(unit(passengerId)->position, (HexCoord{3, 3}));
    // The passenger takes the transport's place on hex {3, 3}: after the unload the transport is
    // no longer found on the map.
    EXPECT_EQ(unit(transportId), nullptr);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 1u);
    ASSERT_EQ(pending().size(), 2u);
    // Shared pointers compare by address, so this wants the very same order object still in front.
    EXPECT_EQ(pending()[0], earlier);
    auto order = std::dynamic_pointer_cast<UnloadOrder>(pending()[1]);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->unitId, transportId);

    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_NE(unit(transportId), nullptr);
    EXPECT_EQ(unit(passengerId), nullptr);
    // Undo removes only the order that the unload appended, so the count goes from 2 back to 1.
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0], earlier);

    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_NE(unit(passengerId), nullptr);
    EXPECT_EQ(pending().size(), 2u);
}

TEST_F(UnitOrdersUnloadTest, AUnitNoLongerInTheEditStateOrAnEmptyTransportGivesNoRecordAndNoOrder)
{
    // The menu is then given the id of a unit that the edit state no longer holds.
    ASSERT_TRUE(edit->removeUnit(transportId));
    unload(transportId);
    auto empty = place("transport", 23, me, {5, 2});
    ASSERT_TRUE(empty);
    unload(23);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    // The one order left is the earlier one from SetUp.
    EXPECT_EQ(pending().size(), 1u);
}
