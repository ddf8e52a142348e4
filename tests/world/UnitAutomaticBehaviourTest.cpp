/*
 * Checks how a computer unit picks a goal by itself during its tick. Each test sets a behaviour,
 * places other units and runs a single tick of the unit under test, then reads its path, movement
 * mode, target and trace. Capture behaviours set a path to a place, while pursuit behaviours set a
 * target. Units join the driver's list in the order they are added, and that order decides some
 * choices, so rearranging the setup can change the expected results.
 */
#include "world/MarkBuff.h"
#include "world/Unit.h"

#include "support/TestMaps.h"
#include "TickDriver.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::MovementMode;
using vx::Unit;
using vx::UnitAi;
using vx::UnitType;

namespace {

// A computer unit of player 9 on (0, 0) of an 8 x 8 field, with a gun that hurts ground units.
class AutomaticBehaviourTest : public ::testing::Test {
protected:
    std::shared_ptr<Unit> computerUnit(UnitAi behaviour)
    {
        auto unit = driver.add(1, 9, {0, 0});
        unit->unitAi = behaviour;
        unit->weapon = std::make_shared<vx::Weapon>();
        // Only ground damage is filled in. The test with an air unit relies on this to make a
        // target the gun cannot hurt.
        unit->weapon->damage[UnitType::Ground] = vx::ValueRange(10, 5);
        unit->weapon->range = vx::ValueRange(1, 1);
        return unit;
    }
    // Places are units too: buildings that do not block and have no terrain speeds, recognised by
    // their name. Not blocking lets a path end on their hex.
    std::shared_ptr<Unit> place(int32_t id, uint32_t owner, const char* name, HexCoord at)
    {
        auto unit = driver.add(id, owner, at);
        unit->name = name;
        unit->unitType = UnitType::Building;
        unit->blocking = false;
        unit->terrainSpeeds.clear();
        return unit;
    }
    void tick(Unit& unit)
    {
        // Ticks this one unit without the driver's movement phase, so a path that was just chosen
        // is still whole when the test looks at it.
        auto ctx = driver.context(0);
        unit.tick(ctx);
    }
    std::string traces() { return guard.debugOutput().text(); }

    vx::test::PlatformGuard guard;
    vx::test::TickDriver driver{vx::test::fieldMap(8, 8)};
};

} // namespace

TEST_F(AutomaticBehaviourTest, SeeksTheNearestForeignPlaceOnceItsPathIsWalked)
{
    auto unit = computerUnit(UnitAi::CaptureResources);
    place(10, 9, "resource", {1, 1}); // its own side's: not a goal
    place(11, 0, "resource", {3, 0});
    place(12, 2, "resource", {0, 3}); // as near as 11, later in the list
    place(13, 0, "controlpoint", {1, 0});
    tick(*unit);
    // Checked first because calling back on an empty path would be undefined.
    ASSERT_FALSE(unit->path.empty());
    // Unit 11 belongs to player 0 and still counts as foreign. It ties with unit 12 at three hexes
    // and wins by coming first; the nearer control point does not count for this behaviour.
    EXPECT_EQ(unit->path.back(), HexCoord(3, 0));
    EXPECT_NE(traces().find("ia unit 1 set path to nearest resource"), std::string::npos);

    // On its way it keeps its path.
    const std::vector<HexCoord> kept = {{1, 0}, {2, 0}};
    unit->setPath(kept, *driver.map);
    tick(*unit);
    EXPECT_EQ(unit->path, kept);

    auto seeker = computerUnit(UnitAi::CaptureControlPoints);
    // The helper gives each unit id 1, so the second one needs its own. It starts on (0, 0) as
    // well, and its path is the single hex of the control point, without the starting hex.
    seeker->id = 2;
    tick(*seeker);
    EXPECT_EQ(seeker->path, std::vector<HexCoord>{HexCoord(1, 0)});
}

TEST_F(AutomaticBehaviourTest, NearestNamedFindsHeadquartersByTheirNames)
{
    auto unit = computerUnit(UnitAi::PursueAny);
    place(10, 2, "cpuhq", {5, 5});
    place(11, 3, "hq", {4, 0});
    place(12, 9, "hq", {1, 0}); // its own
    std::shared_ptr<Unit> found;
    // The search word "headquarters" is not compared literally: units named "hq" match it. Unit 12
    // is closest but is on the searcher's own side, so 11 at (4, 0) wins over the "cpuhq" at (5,
    // 5).
    ASSERT_TRUE(unit->nearestNamed("headquarters", driver.units, driver.teams, found));
    EXPECT_EQ(found->id, 11);
    EXPECT_FALSE(unit->nearestNamed("controlpoint", driver.units, driver.teams, found));
}

TEST_F(AutomaticBehaviourTest, PursueAnyTakesTheFirstEnemyInSightNotTheNearest)
{
    auto unit = computerUnit(UnitAi::PursueAny);
    driver.add(20, 2, {3, 0});
    driver.add(21, 2, {1, 0});
    auto air = driver.add(22, 2, {0, 1});
    air->unitType = UnitType::Air; // the gun cannot hurt it
    // Moves the air unit from the end of the list to its front. It is now the first enemy met and
    // must be passed over because of the gun, which leaves unit 20, three hexes away, ahead of
    // unit 21 at one hex.
    driver.units.splice(driver.units.begin(), driver.units, std::prev(driver.units.end()));
    tick(*unit);
    EXPECT_EQ(unit->movement, MovementMode::Pursuit);
    EXPECT_EQ(unit->target, 20);
    EXPECT_NE(traces().find("ai unit 1 pursuing unit 20"), std::string::npos);
}

TEST_F(AutomaticBehaviourTest, PursueAnyGivesUpAnUnreachableTargetForTheEnemyHeadquarters)
{
    auto unit = computerUnit(UnitAi::PursueAny);
    place(30, 2, "hq", {0, 3});
    unit->movement = MovementMode::Pursuit;
    // No unit has id 77. The tick switches the movement mode to Path but leaves this target value
    // in place, so a reader of target must look at the mode too.
    unit->target = 77;
    // This tick's pursuit step was worked out and found nothing.
    unit->pursuitStepComputed = true;
    unit->pursuitStepValid = false;
    tick(*unit);
    EXPECT_EQ(unit->movement, MovementMode::Path);
    EXPECT_EQ(unit->target, 77);
    ASSERT_FALSE(unit->path.empty());
    EXPECT_EQ(unit->path.back(), HexCoord(0, 3));
}

TEST_F(AutomaticBehaviourTest, PursueMarkedHuntsTheNearestMarkedUnitOfAnySide)
{
    auto unit = computerUnit(UnitAi::PursueMarked);
    auto far = driver.add(40, 2, {3, 0});
    auto near = driver.add(41, 9, {0, 2}); // its own side's
    for (auto& marked : {far, near})
        marked->addBuff(std::make_shared<vx::MarkBuff>());
    driver.add(42, 2, {1, 0}); // nearer, but not marked
    tick(*unit);
    EXPECT_EQ(unit->movement, MovementMode::Pursuit);
    // Unit 41 is two hexes away and unit 40 three, so the nearer marked one wins even though it
    // belongs to the same player as the hunter.
    EXPECT_EQ(unit->target, 41);
}
