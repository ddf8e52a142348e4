// What the handlers collect is what the turn then does: the edit state's unit orders and the
// pending orders, submitted as the player's orders, are applied by the turn processing to a
// state of the same game as the server keeps it.
#include "TurnEditingTest.h"

#include "app/game/MoveInputHandler.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/UnitSelectedHandler.h"
#include "world/HexTurner.h"
#include "world/Orders.h"
#include "world/PlaybackEvent.h"
#include "world/UnitOrder.h"

#include <gmock/gmock.h>

namespace vx::test {
namespace {

using ::testing::IsEmpty;

class EditedTurnTest : public TurnEditingTest {
protected:
    // The local player's orders as the turn is sent: the pending orders, then one order per unit
    // of his that has any.
    Orders submitted() const
    {
        Orders out;
        out.orders = GameFlowState::instance()->pendingOrders;
        for (const auto& unit : state->units) {
            if (unit->playerId != local)
                continue;
            const UnitOrders o = unit->getOrders();
            if (!o.path.empty() || o.movement != MovementMode::Path)
                out.orders.push_back(std::make_shared<UnitOrder>(unit->id, o.path, o.target, o.movement));
        }
        return out;
    }
};

TEST_F(EditedTurnTest, MovesTargetsAndPurchasesAreAppliedAsEdited)
{
    // The tank heads for (4, 2) with the enemy tank as its priority target; the truck pursues
    // the enemy scout; a tank bought at the bunker is placed next to it.
    push(std::make_shared<UnitSelectedHandler>(true, unit(tank)));
    rightClick({4, 2});
    stack().popToLabel("move");
    push(std::make_shared<TargetInputHandler>(tank));
    addModel(enemyTank);
    leftClick({6, 3});
    popupChoice(enemyTank, 0);
    stack().popToLabel("base");
    push(std::make_shared<UnitSelectedHandler>(true, unit(truck)));
    popupChoice(enemyScout, top<MoveInputHandler>()->handlerNumber);
    stack().popToLabel("base");
    stack().processPending();

    std::shared_ptr<Unit> bought;
    ASSERT_TRUE(state->purchaseUnit(local, "units/tank", bought));
    HexRegion around;
    around.hexes = {HexCoord(0, 0).neighbour(0), HexCoord(0, 0).neighbour(1), HexCoord(0, 0).neighbour(2),
                    HexCoord(0, 0).neighbour(3), HexCoord(0, 0).neighbour(4), HexCoord(0, 0).neighbour(5)};
    std::erase_if(around.hexes, [](const HexCoord& hex) { return !currentMap()->hexes.count(hex); });
    ASSERT_FALSE(around.hexes.empty());
    const HexCoord placedAt = around.hexes.front();
    push(std::make_shared<PlaceUnitHandler>(bought, ownBunker, around));
    leftClick(placedAt);
    ASSERT_TRUE(state->findUnit(bought->id, bought)) << windows.trace();
    const UnitOrders tankOrders = orders(tank);
    ASSERT_EQ(tankOrders.movement, MovementMode::PathTarget);
    ASSERT_EQ(orders(truck).movement, MovementMode::Pursuit);

    // The server's state of the same game, before the turn.
    auto server = std::make_shared<HexState>();
    populate(*server);
    HexTurner turner;
    turner.setState(server);
    turner.setTurn(1);
    PlaybackEvents events;
    ASSERT_TRUE(turner.applyOrders({{local, submitted()}}, events)) << windows.trace();

    std::shared_ptr<Unit> moved;
    ASSERT_TRUE(server->findUnit(tank, moved));
    EXPECT_EQ(moved->path, tankOrders.path);
    EXPECT_EQ(moved->movement, MovementMode::PathTarget);
    EXPECT_EQ(moved->target, enemyTank);
    std::shared_ptr<Unit> pursuer;
    ASSERT_TRUE(server->findUnit(truck, pursuer));
    EXPECT_EQ(pursuer->movement, MovementMode::Pursuit);
    EXPECT_EQ(pursuer->target, enemyScout);

    // The purchase passed the seller and placement checks: a tank of Ada's on the hex, paid for.
    std::vector<std::shared_ptr<Unit>> newTanks;
    for (const auto& u : server->units)
        if (u->playerId == local && u->name == "tank" && u->id != tank)
            newTanks.push_back(u);
    ASSERT_EQ(newTanks.size(), 1u) << windows.trace();
    EXPECT_EQ(newTanks[0]->position, placedAt);
    EXPECT_EQ(server->findPlayer(local)->gold, 350);
    EXPECT_FALSE(traced("refused"));
}

} // namespace
} // namespace vx::test
