#include "TurnEditingTest.h"

#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/UnitSelectedHandler.h"
#include "game/UnitPopupHandler.h"
#include "world/MovementMode.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace vx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MoveInputHandlerTest : public TurnEditingTest {
protected:
    // The tank selected, its path entry on top.
    std::shared_ptr<MoveInputHandler> selectTank()
    {
        push(std::make_shared<UnitSelectedHandler>(true, unit(tank)));
        auto move = top<MoveInputHandler>();
        EXPECT_NE(move, nullptr);
        return move;
    }
    std::size_t undoCount() const { return UndoStack::instance()->undoCount(); }
};

TEST_F(MoveInputHandlerTest, ARightClickOnEmptyGroundExtendsThePathByOneRecord)
{
    selectTank();
    rightClick({4, 2});
    EXPECT_TRUE(traced("hex: 4, 2"));
    const UnitOrders after = orders(tank);
    ASSERT_FALSE(after.path.empty());
    EXPECT_EQ(after.path.back(), HexCoord(4, 2));
    EXPECT_EQ(HexCoord::distance(after.path.front(), {2, 2}), 1);
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_THAT(takeDisplayLog(), ElementsAre("10 select", "10 path " + std::to_string(after.path.size())));
    EXPECT_TRUE(bottom->events.empty()) << "the right click was consumed";
}

TEST_F(MoveInputHandlerTest, ARightClickSetsTheDestinationAndOneOnTheUnitClearsThePath)
{
    selectTank();
    rightClick({4, 2});
    ASSERT_FALSE(orders(tank).path.empty());
    // A second destination replaces the first: the path starts at the tank, not at (4, 2).
    rightClick({2, 4});
    const std::vector<HexCoord> path = orders(tank).path;
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), HexCoord(2, 4));
    EXPECT_EQ(HexCoord::distance(path.front(), {2, 2}), 1);
    EXPECT_EQ(std::find(path.begin(), path.end(), HexCoord(4, 2)), path.end()) << "no leg by the old destination";
    EXPECT_EQ(static_cast<int>(path.size()), HexCoord::distance({2, 2}, {2, 4}));
    EXPECT_EQ(undoCount(), 2u);

    // On the tank itself: no path left, one record more, which undo takes back.
    rightClick({2, 2});
    EXPECT_TRUE(orders(tank).path.empty());
    ASSERT_EQ(undoCount(), 3u);
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(orders(tank).path, path);
    key(escape);
}

TEST_F(MoveInputHandlerTest, APathGoesAroundTheSidesStandingUnitsAndOneOntoThemIsRefusedWithTheReason)
{
    selectTank();
    // The truck stands at (2, 5) without a path: the rules let nobody through it.
    rightClick({2, 6});
    const std::vector<HexCoord> path = orders(tank).path;
    ASSERT_FALSE(path.empty()) << windows.trace();
    EXPECT_EQ(path.back(), HexCoord(2, 6));
    EXPECT_EQ(std::find(path.begin(), path.end(), HexCoord(2, 5)), path.end()) << "not through the truck";
    takeLog();

    // Onto the hex of one that stands: refused, the path kept, and the player told why and what
    // he can do (a building never moves).
    const std::pair<HexCoord, const char*> standing[] = {
        {{2, 5}, "Your Supply Truck stands on that hex: move it first, or choose another hex."},
        {{0, 0}, "Your bunker stands on that hex and cannot move: choose another hex."}};
    for (const auto& [hex, told] : standing) {
        rightClick(hex);
        EXPECT_EQ(orders(tank).path, path) << told;
        EXPECT_EQ(undoCount(), 1u) << told;
        EXPECT_THAT(takeLog(), ElementsAre(told));
    }

    // Walled in by its own standing units: no destination, and the player told why.
    for (int direction = 0; direction < 6; ++direction)
        place(*state, 40 + direction, "truck", local, HexCoord(2, 2).neighbour(direction));
    rightClick({2, 6});
    EXPECT_EQ(orders(tank).path, path);
    EXPECT_THAT(takeLog(), ElementsAre("Your own units block the way there: move them first, or choose another hex."));
    key(escape);
}

TEST_F(MoveInputHandlerTest, TwoEnemyUnitsUnderTheClickAreOfferedWithTheHex)
{
    addModel(enemyTank);
    const auto move = selectTank();
    rightClick({6, 3});
    const auto popup = top<UnitPopupHandler>();
    ASSERT_NE(popup, nullptr) << windows.trace();
    EXPECT_THAT(popup->unitIds, ElementsAre(enemyTank, enemyScout));
    EXPECT_EQ(popup->requesterId, move->handlerNumber);
    EXPECT_TRUE(popup->hasHex);
    EXPECT_EQ(popup->hex, HexCoord(6, 3));
    EXPECT_EQ(undoCount(), 0u);

    // Choosing a unit sets pursuit of it.
    popupChoice(enemyScout, move->handlerNumber);
    EXPECT_THAT(takeLog(), ElementsAre("pursuing Scout Car"));
    EXPECT_EQ(orders(tank).movement, MovementMode::Pursuit);
    EXPECT_EQ(orders(tank).target, enemyScout);
    EXPECT_EQ(undoCount(), 1u);

    // Choosing the hex extends the path to it, and the pursuit gives way.
    rightClick({6, 3});
    ASSERT_NE(top<UnitPopupHandler>(), nullptr);
    send({InputEvent::hexChosen, 6, 2, 0});
    EXPECT_EQ(orders(tank).movement, MovementMode::Path);
    ASSERT_FALSE(orders(tank).path.empty());
    EXPECT_EQ(orders(tank).path.back(), HexCoord(6, 2));
    EXPECT_EQ(undoCount(), 2u);
}

TEST_F(MoveInputHandlerTest, AChoiceMeantForAnotherHandlerPassesBy)
{
    const auto move = selectTank();
    popupChoice(enemyTank, move->handlerNumber + 1);
    ASSERT_EQ(bottom->events.size(), 1u);
    EXPECT_EQ(bottom->events[0].type, InputEvent::unitChosen);
    EXPECT_EQ(orders(tank).movement, MovementMode::Path);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(MoveInputHandlerTest, OnlyEnemyUnitsArePursued)
{
    const auto move = selectTank();
    for (const int32_t id : {neutralScout, truck}) {
        popupChoice(id, move->handlerNumber);
        EXPECT_THAT(takeLog(), ElementsAre("you can only pursue enemy units")) << id;
    }
    EXPECT_EQ(orders(tank).movement, MovementMode::Path);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_TRUE(bottom->events.empty());
}

TEST_F(MoveInputHandlerTest, AStationaryEnemyIsReachedByItsHex)
{
    const auto move = selectTank();
    // Chosen for pursuit: the path is extended to its hex instead, and that is not recorded.
    rightClick({6, 6});
    ASSERT_EQ(undoCount(), 1u);
    const auto path = orders(tank).path;
    popupChoice(enemyBunker, move->handlerNumber);
    EXPECT_EQ(orders(tank).movement, MovementMode::Path);
    EXPECT_GT(orders(tank).path.size(), path.size());
    EXPECT_EQ(orders(tank).path.back(), HexCoord(8, 6));
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_THAT(takeLog(), IsEmpty());

    // Alone under the click: no popup, the path goes to the building's hex, one record.
    unit(tank)->clearOrders();
    rightClick({8, 6});
    EXPECT_EQ(top<UnitPopupHandler>(), nullptr);
    ASSERT_FALSE(orders(tank).path.empty()) << windows.trace();
    EXPECT_EQ(orders(tank).path.back(), HexCoord(8, 6));
    EXPECT_EQ(undoCount(), 2u);
}

TEST_F(MoveInputHandlerTest, NoRouteLeavesPathAndUndoAlone)
{
    setHex(*currentMap(), {9, 0}, "water");
    selectTank();
    rightClick({4, 2});
    const auto before = orders(tank).path;
    rightClick({9, 0});
    EXPECT_TRUE(traced("add path failed"));
    EXPECT_EQ(orders(tank).path, before);
    EXPECT_EQ(undoCount(), 1u);

    // Outside the map: nothing is picked.
    send({InputEvent::rightDown, -5, -5, 0});
    EXPECT_TRUE(traced("pickhex failed"));
    EXPECT_EQ(orders(tank).path, before);
}

TEST_F(MoveInputHandlerTest, EscapeGoesBackToBase)
{
    selectTank();
    const auto cursors = cursorDepth();
    key(escape);
    EXPECT_THAT(handlerNames(), ElementsAre("map"));
    EXPECT_EQ(cursorDepth(), cursors - 1);
    EXPECT_THAT(screen->prompts, IsEmpty());
    EXPECT_FALSE(stack().labelDepth("move"));
}

TEST_F(MoveInputHandlerTest, EveryHandlerHasItsOwnNumber)
{
    const MoveInputHandler first(tank);
    const MoveInputHandler second(tank);
    EXPECT_EQ(second.handlerNumber, first.handlerNumber + 1);
}

} // namespace
} // namespace vx::test
