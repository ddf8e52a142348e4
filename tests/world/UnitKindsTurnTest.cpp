/*
 * Checks what mines, capturable places, transports and gold mines do as ticks and turns pass. A
 * TickDriver holds the map, units, players, kill records and random seed; tests either let it run
 * or call tick, startTurn and endTurn on a unit with the driver's state. The return values read in
 * opposite ways: a mine's tick gives true while the mine stays armed and false once it is used up,
 * whereas startTurn and endTurn give false for units that remain in play.
 */
#include "world/Capturable.h"
#include "world/GoldMineUnit.h"
#include "world/HitpointBuff.h"
#include "world/MineUnit.h"
#include "world/NullDisplay.h"
#include "world/TransportUnit.h"
#include "world/GameRandom.h"

#include "support/TestMaps.h"
#include "TickDriver.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::KillRecord;
using vx::MineUnit;
using vx::Unit;
using vx::UnitType;

namespace {

// A mine of player 1 on (3, 0) of a small field, with a weapon that does low-high to ground units.
class MineTurnTest : public ::testing::Test {
protected:
    std::shared_ptr<MineUnit> layMine(int32_t low, int32_t high)
    {
        auto mine = std::make_shared<MineUnit>();
        mine->id = 50;
        mine->playerId = 1;
        mine->position = {3, 0};
        // Lets other units enter the mine's hex, which they must do to set it off.
        mine->blocking = false;
        mine->weapon = std::make_shared<vx::Weapon>();
        // ValueRange takes the high end first, the reverse of this function's parameters. Ground
        // is the only entry, so other unit types have no damage defined.
        mine->weapon->damage[UnitType::Ground] = vx::ValueRange(high, low);
        // Put in front, so the mine comes before the units a test adds afterwards.
        driver.units.push_front(mine);
        return mine;
    }

    // Declared before the driver, so it is set up first and outlives it.
    vx::test::PlatformGuard guard;
    vx::test::TickDriver driver{vx::test::fieldMap(6, 3), 1};
};

} // namespace

TEST_F(MineTurnTest, DetonatesOnceUnderItsOwnersTankAndLeavesPlay)
{
    auto mine = layMine(30, 30);
    auto tank = driver.add(7, 1, {2, 0});
    // The path leads across the mine to the hex beyond it. Mine and tank both belong to player 1,
    // which does not prevent the detonation.
    tank->setPath({{3, 0}, {4, 0}}, *driver.map);
    const uint32_t seedBefore = driver.seed;

    driver.run(100);
    EXPECT_EQ(tank->remainingHp, 70);
    EXPECT_TRUE(mine->destroyed);
    // The driver has also taken the mine off its list, not just marked it destroyed.
    EXPECT_TRUE(std::find(driver.units.begin(), driver.units.end(), mine) == driver.units.end());
    EXPECT_TRUE(driver.kills.empty());
    // Stepped exactly once, for the one detonation.
    uint32_t once = seedBefore;
    vx::GameRandom::step(once);
    EXPECT_EQ(driver.seed, once);
    EXPECT_NE(guard.debugOutput().text().find("unit 50 shoots 7 for 30hp remaining 70"), std::string::npos);
}

TEST_F(MineTurnTest, KillRecordOnlyForAKill)
{
    struct Case {
        int32_t hitpoints;
        bool killed;
    };
    // 30 damage leaves the first tank with 0 and the second with 1: the mine is spent in both
    // cases, but only the first gives a kill record.
    for (const Case c : {Case{30, true}, Case{31, false}}) {
        // Both rounds share one fixture, so an old tank on the hex or an old kill record would
        // spoil the second.
        driver.units.clear();
        driver.kills.clear();
        auto mine = layMine(30, 30);
        auto tank = driver.add(7, 2, {3, 0});
        tank->remainingHp = c.hitpoints;
        auto ctx = driver.context(0);
        EXPECT_FALSE(mine->tick(ctx));
        EXPECT_TRUE(mine->destroyed);
        const std::vector<KillRecord> expected = c.killed ? std::vector<KillRecord>{{7, 1}} : std::vector<KillRecord>{};
        // The record names the dead tank by its id, 7.
        EXPECT_EQ(driver.kills, expected);
        // A used-up mine never fires again.
        tank->remainingHp = 100;
        EXPECT_FALSE(mine->fireTick(ctx));
        EXPECT_EQ(tank->remainingHp, 100);
    }
}

TEST_F(MineTurnTest, StaysArmedWithoutADamageEntryForTheFirstUnitOnTheHex)
{
    // Arguments are low and high, so a hit takes 10 to 20 points.
    auto mine = layMine(10, 20);
    // Added before the tank, so the infantry is the first unit found on the hex. The mine looks no
    // further: the tank behind it does not set it off.
    auto infantry = driver.add(8, 2, {3, 0});
    infantry->unitType = UnitType::Infantry;
    auto tank = driver.add(9, 2, {3, 0});
    auto ctx = driver.context(0);
    EXPECT_TRUE(mine->tick(ctx));
    EXPECT_TRUE(mine->fireTick(ctx));
    EXPECT_EQ(tank->remainingHp, 100);
    EXPECT_EQ(infantry->remainingHp, 100);

    // Once the tank is the first unit there, it is hit.
    driver.units.remove(infantry);
    // The context made before the removal is used again, and works because it sees the driver's
    // current list.
    EXPECT_FALSE(mine->tick(ctx));
    // 100 less 20 at the most and less 10 at the least.
    EXPECT_GE(tank->remainingHp, 80);
    EXPECT_LE(tank->remainingHp, 90);

    // A mine without a weapon never goes off.
    auto dud = std::make_shared<MineUnit>();
    dud->id = 51;
    dud->position = {3, 0};
    EXPECT_TRUE(dud->tick(ctx));
}

TEST(CapturableTurnTest, TheTickSetsTheOccupationFlag)
{
    vx::test::PlatformGuard guard;
    vx::test::TickDriver driver{vx::test::fieldMap(4, 2)};
    auto place = std::make_shared<vx::Capturable>();
    place->id = 1;
    place->playerId = 1;
    place->position = {2, 0};
    // The infantry has to be able to walk onto the place to occupy it.
    place->blocking = false;
    driver.units.push_back(place);
    auto infantry = driver.add(2, 2, {1, 0});
    infantry->unitType = UnitType::Infantry;
    infantry->setPath({{2, 0}}, *driver.map);
    driver.run(100);
    EXPECT_EQ(infantry->position, HexCoord(2, 0));
    EXPECT_TRUE(place->occupied);
    // The run covers ticks only, so the end of the turn is called by hand. One call is enough here
    // to hand the place from player 1 to player 2.
    EXPECT_FALSE(place->endTurn(driver.units, driver.players, *driver.map));
    EXPECT_EQ(place->playerId, 2u);
}

TEST(TransportTurnTest, PassengerEffectsRunAboardAndMayDropIt)
{
    vx::test::PlatformGuard guard;
    vx::test::TickDriver driver{vx::test::fieldMap(4, 2)};
    vx::TransportUnit transport;
    transport.hitpoints = transport.remainingHp = 50;

    // A summoned passenger with one turn to live is dropped at the end of the turn.
    auto summoned = std::make_shared<Unit>();
    summoned->hitpoints = summoned->remainingHp = 10;
    summoned->transitory = true;
    // endTurn uses up the one remaining turn, which drops the passenger though it has all its hit
    // points.
    summoned->timeToLive = 1;
    transport.loadPassenger(summoned);
    EXPECT_FALSE(transport.endTurn(driver.units, driver.players, *driver.map));
    EXPECT_FALSE(transport.hasPassenger());

    // A passenger killed by damage over time at the start of a turn is dropped; the transport
    // goes on.
    auto poisoned = std::make_shared<Unit>();
    poisoned->hitpoints = poisoned->remainingHp = 10;
    auto poison = std::make_shared<vx::HitpointBuff>();
    // Exactly the passenger's 10 hit points, so the first application kills it. With 3 turns to
    // live the buff does not run out before it acts.
    poison->hitpoints = -10;
    poison->timeToLive = 3;
    poisoned->addBuff(poison);
    transport.loadPassenger(poisoned);
    EXPECT_FALSE(transport.startTurn(driver.units, driver.blockers, driver.players));
    EXPECT_FALSE(transport.hasPassenger());
    // The poison acts on the passenger alone and leaves the transport's 50 untouched.
    EXPECT_EQ(transport.remainingHp, 50);

    // A healthy passenger stays aboard through both.
    auto healthy = std::make_shared<Unit>();
    healthy->hitpoints = healthy->remainingHp = 10;
    // The same calls with a passenger under no effect, showing that it is the effects and not the
    // turn change that empty the transport.
    transport.loadPassenger(healthy);
    EXPECT_FALSE(transport.startTurn(driver.units, driver.blockers, driver.players));
    EXPECT_FALSE(transport.endTurn(driver.units, driver.players, *driver.map));
    EXPECT_TRUE(transport.hasPassenger());
}

TEST(GoldMineTurnTest, PaysAtTheStartOfTheTurn)
{
    vx::test::PlatformGuard guard;
    vx::test::TickDriver driver{vx::test::fieldMap(2, 2)};
    driver.players.resize(1);
    // Id 3 at index 0: the owner has to be found by id, as using playerId as an index would run
    // past the single player.
    driver.players[0].id = 3;
    vx::GoldMineUnit mine;
    mine.playerId = 3;
    mine.goldPerTurn = 35;
    mine.hitpoints = mine.remainingHp = 100;
    EXPECT_FALSE(mine.startTurn(driver.units, driver.blockers, driver.players));
    EXPECT_EQ(driver.players[0].gold, 35);
}
