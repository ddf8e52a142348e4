/*
 * Plays units through the ticks of a turn on small maps and checks when they move, see, shoot,
 * change orders and end. A TickDriver owns the map, the units and the teams, and its log notes
 * steps and blocked moves with their tick, while a CallLogDisplay notes what one unit tells its
 * display. Ticks count from 0 and a turn has 100 of them, so an action that costs 34 ticks happens
 * at t33. Some tests skip the driver and call a unit's turn methods directly, passing the units,
 * players and map themselves.
 */
#include "CallLogDisplay.h"
#include "support/TestMaps.h"
#include "TickDriver.h"
#include "support/PlatformGuard.h"
#include "world/HitpointBuff.h"
#include "world/ImmobilizeBuff.h"
#include "world/PacifyBuff.h"
#include "world/SpeedBuff.h"
#include "world/VisibilityBuff.h"

#include <gtest/gtest.h>

#include <functional>

using vx::HexCoord;
using vx::MovementMode;
using vx::TerrainType;
using vx::Unit;
using vx::UnitType;
using vx::test::CallLogDisplay;
using vx::test::fieldMap;
using vx::test::setHex;
using vx::test::TickDriver;

namespace {

using Log = std::vector<std::string>;
using Path = std::vector<HexCoord>;

// A gun that fires every tick (no shot costs) for 10 to 10 against ground units.
std::shared_ptr<vx::Weapon> gun(int32_t low = 10, int32_t high = 10, int32_t rangeHigh = 3)
{
    // Range and damage are both stored with the upper bound first, although the parameters take
    // the low damage first. Swapping them here would turn the ranges round.
    auto weapon = std::make_shared<vx::Weapon>();
    weapon->range = {rangeHigh, 1};
    weapon->damage = {{UnitType::Ground, {high, low}}};
    return weapon;
}

} // namespace

TEST(UnitTurnTest, AWalkTakesTheTicksOfTheRate)
{
    vx::test::PlatformGuard guard;
    TickDriver world(fieldMap(8, 8));
    auto u = world.add(1, 1, {0, 0});
    u->path = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    // At three hexes a turn the steps cost 34, 33, 33 and 34 ticks, 134 in all. The remaining 16
    // ticks show that a unit without a path saves nothing for its next order.
    world.run(150);
    EXPECT_EQ(world.log, (Log{"t33 1 step 1,0", "t66 1 step 2,0", "t99 1 step 3,0", "t133 1 step 4,0"}));
    EXPECT_TRUE(u->path.empty());
    EXPECT_EQ(u->orientation, 2);
    EXPECT_EQ(u->moveAccumulation, 0) << "nothing more to walk: nothing gathered";
}

TEST(UnitTurnTest, StepsTooSteepOrOntoUnknownTerrainNeverHappen)
{
    vx::test::PlatformGuard guard;
    struct Case {
        const char* what;
        const char* tile;
        int32_t height;
    };
    for (const Case c : {Case{"climb 2 with climb 1", "grass", 2}, Case{"water", "water", 0},
                         Case{"barrier", "wall", 0}}) {
        TickDriver world(fieldMap(4, 4));
        setHex(*world.map, {1, 0}, c.tile, c.height);
        auto u = world.add(1, 1, {0, 0});
        u->path = {{1, 0}};
        // Far more ticks than any step needs, so an empty log means the step is refused, not just
        // slow.
        world.run(300);
        EXPECT_TRUE(world.log.empty()) << c.what;
        // A step that can never happen gathers no ticks. Otherwise the unit would jump at once
        // when given a better path.
        EXPECT_EQ(u->moveAccumulation, 0) << c.what;
        EXPECT_EQ(u->position, HexCoord(0, 0)) << c.what;
    }
    // A unit whose data gives the impassable kind a speed still cannot climb a cliff.
    TickDriver world(fieldMap(4, 4));
    setHex(*world.map, {1, 0}, "grass", 5);
    auto u = world.add(1, 1, {0, 0});
    // At this speed a step would cost 20 ticks and 100 would be plenty, so a missing speed cannot
    // be what holds the unit back: the climb rule has to stop it.
    u->terrainSpeeds[TerrainType::Impassable] = {5, 1};
    u->rebuildTickCosts();
    u->path = {{1, 0}};
    world.run(100);
    EXPECT_TRUE(world.log.empty());
}

TEST(UnitTurnTest, ImmobilisedUnitsGatherTicksAndBlockersStopTheMover)
{
    vx::test::PlatformGuard guard;
    TickDriver world(fieldMap(4, 4));
    auto held = world.add(1, 1, {0, 0});
    held->path = {{1, 0}};
    held->buffs.add(std::make_shared<vx::ImmobilizeBuff>());
    auto mover = world.add(2, 1, {0, 2});
    mover->path = {{0, 1}, {0, 0}};
    world.run(80);
    // Gathering goes on while the unit is held but stops at the price of the next step, 34,
    // although 80 ticks have passed. It can step as soon as it is freed, yet cannot save up for
    // several steps.
    EXPECT_EQ(held->moveAccumulation, 34);
    EXPECT_EQ(held->position, HexCoord(0, 0));
    // The mover steps once, then keeps running into the held unit with its ticks gathered.
    ASSERT_GE(world.log.size(), 3u);
    // The first step costs 34 ticks and falls at t33; the second costs 33 and is due at t66. From
    // then on it is tried again in each tick, and the ticks and the path are kept, so the mover
    // goes on once the hex is free.
    EXPECT_EQ(world.log[0], "t33 2 step 0,1");
    EXPECT_EQ(world.log[1], "t66 2 blocked by 1");
    EXPECT_EQ(world.log[2], "t67 2 blocked by 1");
    EXPECT_EQ(mover->moveAccumulation, 33);
    EXPECT_EQ(mover->path, (Path{{0, 0}}));
}

TEST(UnitTurnTest, PursuitFollowsTheTargetWhileSeenAndItsLastHexAfterwards)
{
    vx::test::PlatformGuard guard;
    TickDriver world(fieldMap(12, 3));
    auto hunter = world.add(1, 1, {0, 1});
    hunter->vision = 3;
    auto prey = world.add(2, 2, {3, 1});
    // Six hexes a turn, so the first steps cost 17 ticks each against the hunter's 34.
    prey->terrainSpeeds = {{TerrainType::Open, {6, 1}}};
    prey->rebuildTickCosts();
    prey->path = {{4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}};

    vx::TurnContext ctx = world.context(0);
    EXPECT_FALSE(hunter->pursue(world.units, 9, ctx)) << "no such unit";
    ASSERT_TRUE(hunter->pursue(world.units, 2, ctx));
    // The position is noted when the pursuit begins, before any tick has passed.
    EXPECT_EQ(hunter->lastKnownPosition, HexCoord(3, 1));
    world.run(100);
    // The prey ran at twice the hunter's speed. The hunter's first step brought it within 3 hexes
    // of the prey at (4, 1); the prey's next steps took it out of sight. The hunter remembers
    // where it saw the prey last and walks there.
    EXPECT_EQ(prey->position, HexCoord(8, 1));
    EXPECT_EQ(hunter->movement, MovementMode::Pursuit);
    EXPECT_EQ(hunter->lastKnownPosition, HexCoord(4, 1));
    world.run(200);
    // Four hexes cost the hunter 134 ticks, well within the 300 that have run. From (4, 1) the
    // prey at (8, 1) is 4 hexes away, still beyond the hunter's vision of 3, so it is not found
    // again.
    EXPECT_EQ(hunter->position, HexCoord(4, 1));
}

TEST(UnitTurnTest, SightHidingAndBlindness)
{
    vx::test::PlatformGuard guard;
    TickDriver world(fieldMap(8, 3));
    auto viewer = world.add(1, 1, {0, 1});
    auto other = world.add(2, 2, {2, 1});
    vx::HexMap& map = *world.map;
    const std::vector<HexCoord> none;

    // The position is passed separately from the unit, so a hex other than the one it stands on
    // can be asked about. The last argument asks for sight good enough to aim by.
    EXPECT_TRUE(other->isSeenBy(*viewer, map, other->position, none, true));
    setHex(map, {1, 1}, "forest");
    // Forest hides what lies behind it, not itself: the next check sees the forest hex.
    EXPECT_FALSE(viewer->canSeeHex(map, {2, 1}, none)) << "forest in the way";
    EXPECT_TRUE(viewer->canSeeHex(map, {1, 1}, none));
    setHex(map, {1, 1}, "grass");
    EXPECT_FALSE(viewer->canSeeHex(map, {5, 1}, none)) << "beyond vision 4";
    EXPECT_FALSE(viewer->canSeeHex(map, {2, 1}, {{1, 1}})) << "a sight-blocking unit in the way";

    other->hidden = true;
    EXPECT_FALSE(other->isSeenBy(*viewer, map, other->position, none, false));
    // A hidden unit without a buff has a hiding range of 0, so only a viewer on the same hex sees
    // it.
    EXPECT_TRUE(other->isSeenBy(*viewer, map, viewer->position, none, false)) << "at distance 0";
    auto cloak = std::make_shared<vx::VisibilityBuff>();
    cloak->hidden = true;
    // Widens the distance at which the hidden unit is noticed from 0 to 2, which is just how far
    // apart the two stand.
    cloak->range = 2;
    other->buffs.add(cloak);
    EXPECT_TRUE(other->isSeenBy(*viewer, map, other->position, none, false)) << "within the hiding range";
    other->buffs.buffs.clear();
    other->hidden = false;

    other->alwaysVisible = true;
    // Seven hexes from a viewer whose vision is 4, so only alwaysVisible can make it seen.
    other->position = {7, 1};
    EXPECT_TRUE(other->isSeenBy(*viewer, map, other->position, none, false));
    EXPECT_FALSE(other->isSeenBy(*viewer, map, other->position, none, true)) << "targeting needs sight";
    // Only with both settings can the unit be aimed at from out of sight: alwaysVisible alone
    // shows it but does not make it a target.
    other->visibilityRequiredForTargeting = false;
    EXPECT_TRUE(other->isSeenBy(*viewer, map, other->position, none, true));
    viewer->blind = true;
    other->visibilityRequiredForTargeting = true;
    // Right next to the viewer, so distance cannot be the reason for the answer. A blind unit does
    // not even see its own hex.
    other->position = {1, 1};
    EXPECT_FALSE(other->isSeenBy(*viewer, map, other->position, none, true)) << "blind";
    EXPECT_FALSE(viewer->canSeeHex(map, viewer->position, none));

    // Sight is shared by a side: a teammate standing close sees for the viewer.
    viewer->blind = false;
    other->alwaysVisible = false;
    other->position = {7, 1};
    auto scout = world.add(3, 3, {6, 1});
    EXPECT_FALSE(other->isVisibleToSide(*viewer, world.units, none, world.teams, map, false));
    // Pairs of player and team. Players 1 and 3 now share a side, and the scout at (6, 1) stands
    // next to the unit at (7, 1). Before this, with no teams set, the scout's sight did not count
    // for the viewer.
    world.teams.teams = {{1, 0}, {3, 0}, {2, 1}};
    EXPECT_TRUE(other->isVisibleToSide(*viewer, world.units, none, world.teams, map, false));
    // The scout is 6 hexes from the viewer, beyond its vision, but a unit of the viewer's own side
    // counts as visible.
    EXPECT_TRUE(scout->isVisibleToSide(*viewer, world.units, none, world.teams, map, false));
}

TEST(UnitTurnTest, ShotsKillsAndPromotionWithAFixedSeed)
{
    vx::test::PlatformGuard guard;
    Log log;
    TickDriver world(fieldMap(8, 3), 7u);
    auto shooter = world.add(1, 1, {0, 1});
    shooter->weapon = gun(6, 14);
    // Leaves room for the healing at the promotion: 50 + 15 gives the 65/100 at the end of the
    // log.
    shooter->remainingHp = 50;
    shooter->setDisplay(std::make_shared<CallLogDisplay>(log));
    for (int32_t id = 2; id <= 3; ++id) {
        auto target = world.add(id, 2, {id, 1});
        target->hitpoints = target->remainingHp = 20;
    }
    auto mate = world.add(4, 5, {1, 0});
    world.teams.teams = {{1, 0}, {5, 0}, {2, 1}};
    auto far = world.add(5, 2, {5, 1});
    auto air = world.add(6, 2, {1, 2});
    // The gun has damage for ground units only, so this unit is in range but cannot be hurt.
    air->unitType = UnitType::Air;

    log.clear();
    world.run(6);
    // A gun without shot costs fires in the tick and again in the fire tick. Damage rolls from
    // seed 7 (critical hits off); of two targets with equal hit points the first in the list is
    // shot, then the weaker; a teammate, a unit out of range and a unit the gun cannot hurt are
    // never shot. The second kill promotes and heals 15 of 100.
    const Log expected{"fired 2 7",  "fired 2 7",  "fired 2 13 fatal", "fired 3 7",       "fired 3 12",
                       "fired 3 11 fatal", "buffAdded ", "buffs veteran",   "healed 15", "hitpoints 65/100"};
    // Both targets start with 20 hit points. The first takes 7, 7 and 13, the second 7, 12 and 11,
    // so each falls to the third shot. With two shots a tick that is three ticks; the other three
    // pass without a shot because no valid target is left.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(shooter->kills, 2);
    EXPECT_EQ(world.kills, (std::vector<vx::KillRecord>{{2, 1}, {3, 1}}));
    EXPECT_EQ(mate->remainingHp, 100);
    EXPECT_EQ(far->remainingHp, 100);
    EXPECT_EQ(air->remainingHp, 100);
    // Units that were shot dead have been taken out of the list: six less two.
    EXPECT_EQ(world.units.size(), 4u);
}

TEST(UnitTurnTest, LinesOfFireAndIndirectWeapons)
{
    vx::test::PlatformGuard guard;
    TickDriver world(fieldMap(6, 3));
    auto shooter = world.add(1, 1, {0, 1});
    shooter->weapon = gun();
    auto target = world.add(2, 2, {2, 1});
    // With these two settings the target may be aimed at without being seen, so the forest can
    // only matter as an obstacle to the shot.
    target->alwaysVisible = true;
    target->visibilityRequiredForTargeting = false;
    setHex(*world.map, {1, 1}, "forest");
    vx::TurnContext ctx = world.context(0);
    EXPECT_FALSE(shooter->attack(ctx, true));
    // An indirect weapon needs no clear line. The same shot now lands and takes 10 from 100 hit
    // points.
    shooter->weapon->indirect = true;
    EXPECT_TRUE(shooter->attack(ctx, true));
    EXPECT_EQ(target->remainingHp, 90);
    // A prisoner or an indestructible unit is never a target; nor is anything while a buff forbids
    // shooting.
    target->pow = true;
    EXPECT_FALSE(shooter->attack(ctx, true));
    target->pow = false;
    // The prisoner flag is cleared first so that each of the two rules is tested on its own.
    target->indestructible = true;
    EXPECT_FALSE(shooter->attack(ctx, true));
}

TEST(UnitTurnTest, StartOfTurnHitPointBuffs)
{
    vx::test::PlatformGuard guard;
    Log log;
    auto u = std::make_shared<Unit>();
    u->hitpoints = 20;
    u->remainingHp = 10;
    u->blocksLOS = true;
    u->position = {3, 4};
    u->setDisplay(std::make_shared<CallLogDisplay>(log));
    auto regen = std::make_shared<vx::HitpointBuff>();
    regen->hitpoints = 4;
    auto poison = std::make_shared<vx::HitpointBuff>();
    poison->hitpoints = -7;
    poison->image = "poison";
    u->buffs.add(regen);
    std::vector<HexCoord> blockers;
    std::vector<vx::Player> players;
    log.clear();
    // The result tells whether the unit died. Healing takes it from 10 to 14, and since it blocks
    // sight, the same call adds its hex to the blockers for the new turn.
    EXPECT_FALSE(u->startTurn({}, blockers, players));
    EXPECT_EQ(u->remainingHp, 14);
    EXPECT_EQ(blockers, (std::vector<HexCoord>{{3, 4}}));
    u->buffs.add(poison);
    // Removes the healing buff, which was added first, so only the poison acts: 14 - 7 = 7.
    u->buffs.buffs.erase(u->buffs.buffs.begin());
    EXPECT_FALSE(u->startTurn({}, blockers, players));
    EXPECT_EQ(u->remainingHp, 7);
    u->remainingHp = 5;
    // Hit points are not held at zero: 5 - 7 is kept and reported as -2, and the damage is marked
    // fatal. The warning badlyDamaged comes once, in the turn that goes from 14 to 7, and not
    // again here.
    EXPECT_TRUE(u->startTurn({}, blockers, players));
    EXPECT_EQ(log, (Log{"healed 4", "hitpoints 14/20", "badlyDamaged", "buffs poison", "hitpoints 7/20",
                        "directDamage 7", "buffs poison", "hitpoints -2/20", "directDamage 7 fatal"}));
}

TEST(UnitTurnTest, EndOfTurnSummonsAndPrisoners)
{
    vx::test::PlatformGuard guard;
    auto map = fieldMap(6, 6);
    std::vector<vx::Player> players;
    auto summoned = std::make_shared<Unit>();
    summoned->transitory = true;
    summoned->timeToLive = 1;
    // True means the unit's time is up: its last turn has just been counted down.
    EXPECT_TRUE(summoned->endTurn({}, players, *map));

    // Buffs count down and go; a speed buff that goes takes its costs with it.
    Log log;
    auto runner = std::make_shared<Unit>();
    runner->terrainSpeeds = {{TerrainType::Open, {3, 1}}};
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {2, 1};
    haste->transitory = true;
    haste->timeToLive = 2;
    haste->image = "fast";
    // Unlike adding to the buff list directly, addBuff also renews the tick costs; no rebuild is
    // called here. It comes before the recording display is set, so it leaves nothing in the log.
    runner->addBuff(haste);
    runner->setDisplay(std::make_shared<CallLogDisplay>(log));
    int32_t cost = 0;
    ASSERT_TRUE(runner->tickCost(TerrainType::Open, cost));
    // Three hexes a turn doubled are six, and 100 / 6 rounded up is 17 for the first step.
    EXPECT_EQ(cost, 17);
    log.clear();
    EXPECT_FALSE(runner->endTurn({}, players, *map));
    EXPECT_TRUE(log.empty()) << "still there";
    // The second countdown takes the buff from 1 to 0 and removes it. Costs return to 34 and the
    // display gets the new list, now empty. In the turn before, when the list did not change,
    // nothing was sent.
    EXPECT_FALSE(runner->endTurn({}, players, *map));
    EXPECT_TRUE(runner->buffs.buffs.empty());
    ASSERT_TRUE(runner->tickCost(TerrainType::Open, cost));
    EXPECT_EQ(cost, 34);
    EXPECT_EQ(log, (Log{"buffs"}));

    auto prisoner = std::make_shared<Unit>();
    prisoner->id = 9;
    prisoner->pow = true;
    prisoner->playerId = 4;
    prisoner->position = {2, 2};
    auto chain = std::make_shared<vx::PacifyBuff>();
    chain->name = "pow";
    // The buff that goes with being a prisoner; freeing the unit must remove it along with the
    // flag, or the unit would stay pacified for its new owner.
    prisoner->buffs.add(chain);
    auto a = std::make_shared<Unit>();
    a->playerId = 6;
    a->position = {2, 3};
    auto b = std::make_shared<Unit>();
    b->playerId = 7;
    b->position = {3, 2};
    auto guardUnit = std::make_shared<Unit>();
    guardUnit->playerId = 4;
    guardUnit->position = {1, 2};

    // Units of players 6 and 7 both stand next to the prisoner, so it is not clear who frees it,
    // and it stays a prisoner.
    EXPECT_FALSE(prisoner->endTurn({prisoner, a, b, guardUnit}, players, *map));
    EXPECT_TRUE(prisoner->pow) << "two liberators";
    EXPECT_FALSE(prisoner->endTurn({prisoner, guardUnit}, players, *map));
    EXPECT_TRUE(prisoner->pow) << "only its own side next to it";
    // Takes one of the two rivals away from the prisoner. Player 6 is then the only other side
    // beside it and gets the unit; the guard of the old owner does not prevent that.
    b->position = {4, 4};
    EXPECT_FALSE(prisoner->endTurn({prisoner, a, b, guardUnit}, players, *map));
    EXPECT_FALSE(prisoner->pow);
    EXPECT_EQ(prisoner->playerId, 6u);
    EXPECT_TRUE(prisoner->buffs.buffs.empty());
}

TEST(UnitTurnTest, WeaponsFireAtTheTicksOfTheirRate)
{
    vx::test::PlatformGuard guard;
    Log log;
    TickDriver world(fieldMap(4, 3));
    auto shooter = world.add(1, 1, {0, 1});
    shooter->weapon = gun();
    shooter->weapon->shotsPerTurn = {3, 1};
    // The costs are worked out from shotsPerTurn only here, so changing the rate alone would leave
    // the old timing.
    shooter->weapon->rebuildShotCosts();
    shooter->setDisplay(std::make_shared<CallLogDisplay>(log));
    auto target = world.add(2, 2, {2, 1});
    // Enough to survive all the shots of the test: six of them take 60.
    target->hitpoints = target->remainingHp = 1000;
    std::vector<int32_t> firedAt;
    for (int32_t t = 0; t < 200; ++t) {
        // Emptied before each tick, so a shot found in the log belongs to this tick.
        log.clear();
        world.tick(t);
        if (std::find(log.begin(), log.end(), "fired 2 10") != log.end())
            firedAt.push_back(t);
    }
    // Three shots a turn cost 34, 33 and 33 ticks, the same split as for steps, and the list
    // starts again in the second turn.
    EXPECT_EQ(firedAt, (std::vector<int32_t>{33, 66, 99, 133, 166, 199}));

    // A prisoner holds its fire in its own tick, even with a weapon that is ready; the fire pass
    // looks only at the buffs.
    shooter->pow = true;
    // Removes the shot costs, so the weapon is ready in any tick and the silence of tick can only
    // come from the prisoner flag.
    shooter->weapon->shotsPerTurn = {0, 0};
    shooter->weapon->rebuildShotCosts();
    vx::TurnContext ctx = world.context(0);
    log.clear();
    EXPECT_TRUE(shooter->tick(ctx));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(shooter->fireTick(ctx));
    EXPECT_EQ(log.front(), "fired 2 10");
}

TEST(UnitTurnTest, OrdersAndTheDestructionOfTheirTarget)
{
    vx::test::PlatformGuard guard;
    Log log;
    TickDriver world(fieldMap(8, 3));
    auto u = world.add(1, 1, {0, 1});
    auto enemy = world.add(2, 2, {3, 1});
    auto hidden = world.add(3, 2, {7, 1});
    u->setDisplay(std::make_shared<CallLogDisplay>(log));
    vx::TurnContext ctx = world.context(0);

    // Orders hold a path, a target and a way of moving, in that order. A path must start on a hex
    // next to the unit.
    EXPECT_TRUE(u->setOrders({{{1, 1}, {2, 1}}, 0, MovementMode::Path}, ctx));
    EXPECT_EQ(u->path, (Path{{1, 1}, {2, 1}}));
    EXPECT_FALSE(u->setOrders({{{5, 1}}, 0, MovementMode::Path}, ctx)) << "not next to the unit";
    // Unit 3 is 7 hexes away and no teammate is nearer. A pursuit can only be ordered against a
    // unit the side can see; unit 2, at distance 3, is accepted.
    EXPECT_FALSE(u->setOrders({{}, 3, MovementMode::Pursuit}, ctx)) << "out of its side's sight";
    EXPECT_TRUE(u->setOrders({{}, 2, MovementMode::Pursuit}, ctx));
    EXPECT_EQ(u->movement, MovementMode::Pursuit);
    // Starting a pursuit throws away the path from the earlier order.
    EXPECT_TRUE(u->path.empty());

    // The destruction of a unit it does not aim at, or of its target out of sight, changes nothing.
    u->onUnitDestroyed(3, ctx);
    EXPECT_EQ(u->movement, MovementMode::Pursuit);
    // Set directly, since setOrders would refuse a target out of sight.
    u->target = 3;
    u->onUnitDestroyed(3, ctx);
    EXPECT_EQ(u->movement, MovementMode::Pursuit);
    u->target = 2;
    log.clear();
    // The target is both aimed at and in sight, so the pursuit ends. The unit falls back to
    // following a path, with an empty one, and the display is told to clear the old path before it
    // gets the new orders.
    u->onUnitDestroyed(2, ctx);
    EXPECT_EQ(u->movement, MovementMode::Path);
    EXPECT_EQ(log, (Log{"clearPath", "orders path 0,0"}));

    u->path = {{1, 1}};
    // The path in these orders is ignored: PathTarget only changes what the unit shoots at first
    // while it walks on.
    EXPECT_TRUE(u->setOrders({{{0, 0}}, 2, MovementMode::PathTarget}, ctx));
    EXPECT_EQ(u->movement, MovementMode::PathTarget);
    EXPECT_EQ(u->path, (Path{{1, 1}})) << "a priority target keeps the unit's path";
    log.clear();
    u->onUnitDestroyed(2, ctx);
    EXPECT_EQ(u->movement, MovementMode::Path);
    EXPECT_EQ(u->target, 2);
    // No "clearPath" this time: the path was the unit's own and stays valid without the target.
    // The id of the lost target is kept too, but it has no effect on the movement mode.
    EXPECT_EQ(log, (Log{"orders path 0,0"}));
}

// A terrain the unit has no speed for is no way for its routes either.
TEST(UnitTurnTest, RoutesAvoidTerrainWithoutSpeed)
{
    vx::test::PlatformGuard guard;
    TickDriver world(fieldMap(5, 3));
    // Water in two of the three rows leaves (2, 2) as the only way across the column.
    for (int32_t y = 0; y < 2; ++y)
        setHex(*world.map, {2, y}, "water");
    auto u = world.add(1, 1, {0, 0});
    // An entry with speed zero must count as no way through, just like a terrain without an entry.
    u->terrainSpeeds[TerrainType::Water] = {0, 1};
    u->rebuildTickCosts();
    Path route;
    ASSERT_TRUE(u->findPath(world.units, *world.map, {0, 0}, {4, 0}, route, false));
    for (const HexCoord& hex : route)
        EXPECT_FALSE(hex.x == 2 && hex.y < 2) << "through water at " << hex.x << "," << hex.y;
    // Closes the gap. The search must then fail and also empty the route, which still holds the
    // result of the search before.
    setHex(*world.map, {2, 2}, "water");
    EXPECT_FALSE(u->findPath(world.units, *world.map, {0, 0}, {4, 0}, route, false));
    EXPECT_TRUE(route.empty());
}

TEST(UnitTurnTest, AGatheringUnitAsksTheStepsCostAgainWhenTheStepItsCountersOrItsSpeedsChange)
{
    vx::test::PlatformGuard guard;
    auto map = fieldMap(4, 3);
    setHex(*map, {2, 1}, "road");
    auto u = std::make_shared<Unit>();
    u->terrainSpeeds = {{TerrainType::Open, {3, 1}}, {TerrainType::Road, {4, 1}}};
    u->climb = 1;
    u->rebuildTickCosts();
    u->position = {1, 1};
    // Ticks gathered until the unit could step, from none gathered; 0 when it never could.
    const auto ticksToStep = [&u](const vx::HexMap& on, HexCoord& hex, TerrainType& terrain) {
        u->moveAccumulation = 0;
        for (int32_t tick = 1; tick <= 300; ++tick)
            if (u->advanceMove({}, on, hex, terrain))
                return tick;
        return 0;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        HexCoord hex;
        TerrainType terrain;
        int32_t ticks;
    };
    // The cases build on each other in this order, since path, counters and speeds carry over.
    // Open ground costs 34 at first, 33 after its counter has moved on by one, and 50 once its
    // speed is two hexes a turn. A cost remembered from the case before would give the wrong
    // number of ticks.
    const Case cases[] = {
        {"road at 4 a turn", [&] { u->path = {{2, 1}}; }, {2, 1}, TerrainType::Road, 25},
        {"the path set anew, to open ground", [&] { u->path = {{1, 2}}; }, {1, 2}, TerrainType::Open, 34},
        {"the open counter stepped on", [&] { u->advanceCounter(TerrainType::Open); }, {1, 2}, TerrainType::Open, 33},
        {"open ground slowed",
         [&] {
             u->terrainSpeeds[TerrainType::Open] = {2, 1};
             // Without the rebuild the table would still hold the costs for three hexes a turn.
             u->rebuildTickCosts();
         },
         {1, 2}, TerrainType::Open, 50},
        {"back to the road", [&] { u->path = {{2, 1}}; }, {2, 1}, TerrainType::Road, 25},
    };
    for (const Case& c : cases) {
        c.change();
        HexCoord hex;
        // Starts with a value that none of the cases expects, so an output that was never written
        // is noticed.
        TerrainType terrain = TerrainType::Impassable;
        EXPECT_EQ(ticksToStep(*map, hex, terrain), c.ticks) << c.what;
        EXPECT_EQ(hex, c.hex) << c.what;
        EXPECT_EQ(terrain, c.terrain) << c.what;
        // Asked again at once, the step is the same.
        EXPECT_EQ(ticksToStep(*map, hex, terrain), c.ticks) << c.what << ", again";
    }
    // The same step on another map, where the hex is water the unit cannot cross, is never taken.
    auto flooded = fieldMap(4, 3);
    // Path, counters and speeds are all unchanged here; only the map differs. A step cost
    // remembered without regard to the map would let the unit cross at the price of the road.
    setHex(*flooded, {2, 1}, "water");
    HexCoord hex;
    TerrainType terrain = TerrainType::Open;
    EXPECT_EQ(ticksToStep(*flooded, hex, terrain), 0);
    // The terrain is reported even though the step is never due.
    EXPECT_EQ(terrain, TerrainType::Water);
    EXPECT_EQ(ticksToStep(*map, hex, terrain), 25) << "the road again";
}
