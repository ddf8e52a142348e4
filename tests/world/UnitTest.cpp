/*
 * Checks the state a unit carries between turns: what a definition fills in, the tick costs worked
 * out from terrain speeds, what a copy shares with its original, and what the display is told.
 * Tests set public fields directly, call one or two methods and compare the result. Where the
 * order of display calls matters, a recording display writes each call as a line of text into a
 * vector owned by the test, and whole vectors are compared. Speeds are written as fractions of
 * hexes per 100 ticks, and the expected tick costs follow from them.
 */
#include "world/NullDisplay.h"
#include "world/NullDisplayFactory.h"
#include "world/MineUnit.h"
#include "world/NullEffectDisplay.h"
#include "world/SpeedBuff.h"
#include "world/TransportUnit.h"
#include "world/Unit.h"
#include "world/UnitRow.h"
#include "world/VeteranBuff.h"

#include <gtest/gtest.h>

#include <typeinfo>

using vx::HexCoord;
using vx::TerrainType;
using vx::Unit;
using vx::Vector2i;

namespace {

// Writes down every report it gets, in order.
class LogDisplay : public vx::NullDisplay {
public:
    // Holds a reference, so the vector must outlive the display. Replacing the display or
    // releasing the unit that owns it still writes a last "detach".
    explicit LogDisplay(std::vector<std::string>& log) : log_(log) {}
    void setPosition(const HexCoord& hex) override { note("position " + std::to_string(hex.x) + "," + std::to_string(hex.y)); }
    void setOrientation(int32_t d) override { note("orientation " + std::to_string(d)); }
    void setHitpoints(int32_t remaining, int32_t maximum) override
    {
        note("hitpoints " + std::to_string(remaining) + "/" + std::to_string(maximum));
    }
    void setTimeToLive(int32_t turns) override { note("ttl " + std::to_string(turns)); }
    void setBuffs(const std::vector<std::string>& names) override
    {
        // Each name brings its own leading space, so an empty list is logged as plain "buffs".
        std::string text = "buffs";
        for (const auto& n : names)
            text += " " + n;
        note(text);
    }
    void detach() override { note("detach"); }
    void select() override { note("select"); }
    void deselect() override { note("deselect"); }
    void setUnloadEnabled(bool enabled) override { note(enabled ? "unload on" : "unload off"); }

private:
    void note(const std::string& s) { log_.push_back(s); }
    std::vector<std::string>& log_;
};

// Fills the row with values that are easy to tell apart, so that a field copied to the wrong place
// shows. The flags blocking, stationary and hidden are left unset; tests that need them set them
// on their own copy.
vx::UnitRow tankRow()
{
    vx::UnitRow row;
    row.className = "Unit";
    row.unitType = vx::UnitType::Ground;
    row.hitpoints = 120;
    row.cost = 150;
    row.weaponName = "cannon";
    row.vision = 3;
    row.climb = 2;
    // Each speed is hexes over turns: {2, 1} is two hexes in one turn, {1, 2} one hex in two
    // turns.
    row.terrainSpeeds = {{TerrainType::Open, {2, 1}}, {TerrainType::Road, {3, 1}}, {TerrainType::Crater, {1, 2}}};
    row.displayDef = "unitdisplays/tank";
    row.hero = true;
    row.targetClass = vx::TargetClass::AntiAir;
    row.fullName = "Heavy Tank";
    row.description = "Slow and strong";
    row.notes = "Armoured";
    return row;
}

} // namespace

TEST(UnitTest, ConstructionDefaults)
{
    Unit u;
    EXPECT_STREQ(u.getClassName(), "Unit");
    EXPECT_TRUE(u.blocking);
    EXPECT_TRUE(u.visibilityRequiredForTargeting);
    EXPECT_FALSE(u.stationary);
    EXPECT_FALSE(u.indestructible);
    EXPECT_EQ(u.movement, vx::MovementMode::Path);
    EXPECT_EQ(u.unitAi, vx::UnitAi::None);
    EXPECT_EQ(u.ai, vx::TargetClass::Normal);
    EXPECT_EQ(u.weapon, nullptr);
    EXPECT_TRUE(u.buffs.buffs.empty());
    // Every unit can report from the start.
    ASSERT_NE(u.getDisplay(), nullptr);
    EXPECT_NE(dynamic_cast<vx::NullDisplay*>(u.getDisplay().get()), nullptr);
}

TEST(UnitTest, InitFromDefinitionSetsDefinitionFieldsOnly)
{
    Unit u;
    // Values that belong to this one unit and not to its kind. They are set before the definition
    // is applied, so the checks at the end can show that initFromDefinition leaves them alone,
    // even remainingHp, which stays 3 although hitpoints becomes 120.
    u.id = 42;
    u.playerId = 7;
    u.remainingHp = 3;
    u.position = HexCoord(4, 5);
    vx::UnitRow row = tankRow();
    // Both flags are given the opposite of the unit's defaults; with the default values the test
    // could not tell whether they were taken over.
    row.blocking = false;
    row.stationary = true;
    auto weapon = std::make_shared<vx::Weapon>();
    u.initFromDefinition(row, weapon, "heavytank");

    EXPECT_EQ(u.name, "heavytank");
    EXPECT_EQ(u.fullName, "Heavy Tank");
    EXPECT_EQ(u.description, "Slow and strong");
    EXPECT_EQ(u.notes, "Armoured");
    EXPECT_EQ(u.displayDef, "unitdisplays/tank");
    EXPECT_EQ(u.hitpoints, 120);
    EXPECT_EQ(u.cost, 150);
    EXPECT_EQ(u.vision, 3u);
    EXPECT_EQ(u.climb, 2u);
    EXPECT_TRUE(u.hero);
    EXPECT_EQ(u.ai, vx::TargetClass::AntiAir);
    EXPECT_EQ(u.weapon, weapon);
    EXPECT_EQ(u.terrainSpeeds, row.terrainSpeeds);
    EXPECT_FALSE(u.blocking);
    EXPECT_TRUE(u.stationary);
    EXPECT_FALSE(u.hidden); // not given: the unit's own default stays
    EXPECT_EQ(u.id, 42);
    EXPECT_EQ(u.playerId, 7u);
    EXPECT_EQ(u.remainingHp, 3);
    EXPECT_EQ(u.position, HexCoord(4, 5));

    // The table is keyed by speed, not by terrain. The costs for a speed of n hexes in d turns are
    // n entries that add up to 100 * d: {1, 2} is one step of 200 ticks, and {3, 1} is 34 + 33 +
    // 33, with the odd tick going to the first step.
    const Unit::TickCostCache expected{
        {{1, 2}, {200}}, {{2, 1}, {50, 50}}, {{3, 1}, {34, 33, 33}}};
    EXPECT_EQ(u.tickCostCache(), expected);
}

TEST(UnitTest, TickCostsFollowTheSpeedBuffs)
{
    Unit u;
    u.terrainSpeeds = {{TerrainType::Open, {2, 2}}, {TerrainType::Road, {2, 1}}};
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {3, 2};
    u.buffs.add(haste);
    // Adding to the buff list directly does not touch the costs, so the rebuild has to be asked
    // for. The speed (3,2) then spreads 200 ticks over three steps as 67, 67 and 66.
    u.rebuildTickCosts();
    // (2,2) -> (6,4) -> (3,2); (2,1) -> (6,2) -> (3,1).
    const Unit::TickCostCache expected{{{3, 1}, {34, 33, 33}}, {{3, 2}, {67, 67, 66}}};
    EXPECT_EQ(u.tickCostCache(), expected);

    // A speed of zero keeps its entry in the table, but with an empty list of costs, so there is
    // nothing to divide by and no step to take. Here onRestored does the rebuild: the table no
    // longer holds the speeds from before.
    u.terrainSpeeds = {{TerrainType::Water, {0, 1}}};
    u.buffs.buffs.clear();
    EXPECT_TRUE(u.onRestored());
    EXPECT_EQ(u.tickCostCache(), (Unit::TickCostCache{{{0, 1}, {}}}));
}

// Units made from one definition hold its table of tick costs; a speed buff gives a unit a table of
// its own and leaves the definition's as it was, and without buffs the unit's table is the plain one
// again.
TEST(UnitTest, UnitsOfADefinitionShareItsTickCostsUntilABuffChangesThem)
{
    vx::UnitRow row = tankRow();
    row.terrainSpeeds = {{TerrainType::Open, {2, 2}}, {TerrainType::Road, {2, 1}}};
    const auto shared = Unit::tickCostsWithoutBuffs(row.terrainSpeeds);
    // Speeds are reduced before they become keys, so (2,2) is found under (1,1) with a single step
    // of 100 ticks.
    const Unit::TickCostCache plain{{{1, 1}, {100}}, {{2, 1}, {50, 50}}};
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(*shared, plain);

    Unit built;
    Unit restored;
    built.initFromDefinition(row, std::make_shared<vx::Weapon>(), "tank", true, shared);
    // A unit that had a table of its own before takes the definition's.
    restored.rebuildTickCosts();
    restored.initFromDefinition(row, std::make_shared<vx::Weapon>(), "tank", false, shared);
    EXPECT_TRUE(restored.onRestored());
    // Compares addresses, not contents: both units must hold the very same table, and an equal
    // copy would fail. The restored unit shows that onRestored keeps the shared table when there
    // are no buffs.
    EXPECT_EQ(&built.tickCostCache(), shared.get());
    EXPECT_EQ(&restored.tickCostCache(), shared.get());

    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {3, 2};
    built.buffs.add(haste);
    built.rebuildTickCosts();
    EXPECT_EQ(built.tickCostCache(), (Unit::TickCostCache{{{3, 1}, {34, 33, 33}}, {{3, 2}, {67, 67, 66}}}));
    // The rebuild must put its result in a new table. Writing into the shared one would change the
    // speed of each unit that holds it, such as the restored one here.
    EXPECT_EQ(*shared, plain);
    EXPECT_EQ(&restored.tickCostCache(), shared.get());

    built.buffs.buffs.clear();
    built.rebuildTickCosts();
    EXPECT_EQ(built.tickCostCache(), plain);
}

// A copy walks with the tick costs the unit had when copied, whatever the unit does after: a speed
// buff that rebuilds its costs, or its release. Counters move on through the whole sequence.
TEST(UnitTest, CopiesKeepTheirTickCostsWhateverTheUnitDoes)
{
    const Unit::TerrainSpeeds speeds{{TerrainType::Open, {3, 1}},
                                     {TerrainType::Road, {2, 1}},
                                     {TerrainType::Crater, {1, 2}},
                                     {TerrainType::Water, {0, 1}}};
    // Each terrain's next costs, four steps long, as the unit walks on.
    const auto walk = [](Unit& u) {
        std::vector<std::vector<int32_t>> costs;
        for (const TerrainType terrain :
             {TerrainType::Open, TerrainType::Road, TerrainType::Crater, TerrainType::Water, TerrainType::Highway}) {
            std::vector<int32_t>& steps = costs.emplace_back();
            for (int step = 0; step < 4; ++step) {
                // Stays -1 where tickCost returns false: for water, which has speed zero, and for
                // the highway, which the unit has no speed for at all.
                int32_t cost = -1;
                steps.push_back(u.tickCost(terrain, cost) ? cost : -1);
                u.advanceCounter(terrain);
            }
        }
        return costs;
    };
    const auto unitWithSpeeds = [&speeds] {
        auto u = std::make_shared<Unit>();
        u->terrainSpeeds = speeds;
        u->rebuildTickCosts();
        return u;
    };
    const std::vector<std::vector<int32_t>> expected{
        {34, 33, 33, 34}, {50, 50, 50, 50}, {200, 200, 200, 200}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
    ASSERT_EQ(walk(*unitWithSpeeds()), expected);

    auto original = unitWithSpeeds();
    // Both copies are taken before anything is walked, so their counters stand at the start. One
    // is walked while the buffed original is still alive, the other after its release. The second
    // also shows that copies do not share counters: had the first walk moved them, open ground
    // would begin with 33.
    std::shared_ptr<Unit> copy = vx::cloneUnit(*original);
    std::shared_ptr<Unit> second = vx::cloneUnit(*original);
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {2, 1};
    original->buffs.add(haste);
    original->rebuildTickCosts();
    EXPECT_NE(original->tickCostCache(), copy->tickCostCache());
    EXPECT_EQ(walk(*copy), expected);
    original.reset();
    EXPECT_EQ(walk(*second), expected);
}

// A copy is of the unit's own kind.
TEST(UnitTest, CopiesAreOfTheUnitsKind)
{
    const std::vector<std::shared_ptr<Unit>> units{std::make_shared<Unit>(), std::make_shared<vx::TransportUnit>(),
                                                   std::make_shared<vx::MineUnit>()};
    for (const auto& unit : units) {
        unit->id = 7;
        const std::shared_ptr<Unit> copy = vx::cloneUnit(*unit);
        ASSERT_NE(copy, nullptr);
        // With a dereferenced pointer to a polymorphic class, typeid gives the type of the object
        // itself. A copy cut down to its Unit part would be caught here.
        EXPECT_EQ(typeid(*copy), typeid(*unit)) << typeid(*unit).name();
        EXPECT_EQ(copy->id, 7);
        EXPECT_NE(copy, unit);
    }
}

TEST(UnitTest, CopiesShareWeaponAndBuffsButNotTheDisplay)
{
    auto original = std::make_shared<Unit>();
    original->initFromDefinition(tankRow(), std::make_shared<vx::Weapon>(), "heavytank");
    original->id = 9;
    original->path = {HexCoord(1, 1), HexCoord(2, 2)};
    original->menu = {"infantry"};
    original->kills = 4;
    auto buff = std::make_shared<vx::SpeedBuff>();
    buff->transitory = true;
    buff->timeToLive = 2;
    original->buffs.add(buff);
    std::vector<std::string> log;
    original->setDisplay(std::make_shared<LogDisplay>(log));

    std::shared_ptr<Unit> copy = vx::cloneUnit(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->id, 9);
    EXPECT_EQ(copy->name, "heavytank");
    EXPECT_EQ(copy->path, original->path);
    EXPECT_EQ(copy->getPurchaseList(), original->menu);
    EXPECT_EQ(copy->kills, 4);
    EXPECT_EQ(copy->tickCostCache(), original->tickCostCache());
    EXPECT_EQ(copy->weapon, original->weapon);
    // The copy starts with a null display of its own, so nothing it does is reported through the
    // original's.
    EXPECT_NE(copy->getDisplay(), original->getDisplay());
    EXPECT_NE(dynamic_cast<vx::NullDisplay*>(copy->getDisplay().get()), nullptr);

    // A shot by the copy resets the original's accumulation too.
    original->weapon->accumulation = 30;
    copy->resetState();
    EXPECT_EQ(original->weapon->accumulation, 0);
    // A countdown through one is seen through the other; a removal is not.
    copy->buffs.expireBuffs();
    EXPECT_EQ(buff->timeToLive, 1);
    copy->buffs.remove(buff.get());
    EXPECT_EQ(original->buffs.buffs.size(), 1u);

    // Releasing the copy does not touch the original's display.
    log.clear();
    copy.reset();
    EXPECT_TRUE(log.empty());
    original.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"detach"}));
}

TEST(UnitTest, SetDisplayDetachesTheOldAndBriefsTheNew)
{
    Unit u;
    u.position = HexCoord(3, -2);
    u.orientation = 4;
    u.hitpoints = 50;
    u.remainingHp = 20;
    // A flag and not a buff, yet the display is told "hero" ahead of the buff images.
    u.hero = true;
    auto veteran = std::make_shared<vx::VeteranBuff>();
    veteran->image = "veteran";
    u.buffs.add(veteran);

    std::vector<std::string> first;
    u.setDisplay(std::make_shared<LogDisplay>(first));
    // A new display knows nothing, so it gets the unit's whole state at once. No "ttl" line comes
    // here because the unit is not transitory; the second display gets one after the hit points.
    EXPECT_EQ(first, (std::vector<std::string>{"position 3,-2", "orientation 4", "hitpoints 20/50",
                                               "buffs hero veteran"}));

    u.transitory = true;
    u.timeToLive = 2;
    std::vector<std::string> second;
    first.clear();
    u.setDisplay(std::make_shared<LogDisplay>(second));
    EXPECT_EQ(first, (std::vector<std::string>{"detach"}));
    EXPECT_EQ(second, (std::vector<std::string>{"position 3,-2", "orientation 4", "hitpoints 20/50", "ttl 2",
                                                "buffs hero veteran"}));

    // Taking the display away leaves a null display, never a missing one.
    second.clear();
    u.setDisplay(nullptr);
    EXPECT_EQ(second, (std::vector<std::string>{"detach"}));
    ASSERT_NE(u.getDisplay(), nullptr);
    EXPECT_FALSE(u.getDisplay()->isBusy());
    EXPECT_TRUE(u.getDisplay()->attach());
    // Must work with no real display set: callers never have to test for one.
    u.select();
    u.deselect();
}

TEST(UnitTest, SelectionReportsWhetherUnloadApplies)
{
    // Declared before the unit so that it is destroyed after it; the unit's release still reports
    // to the display.
    std::vector<std::string> log;
    Unit u;
    u.setDisplay(std::make_shared<LogDisplay>(log));
    log.clear();
    u.select();
    u.deselect();
    // The unload state is sent before the selection, so it is already right when the display shows
    // the unit as selected. A plain unit reports it as off.
    EXPECT_EQ(log, (std::vector<std::string>{"unload off", "select", "deselect"}));
}

TEST(UnitTest, BaseRules)
{
    Unit u;
    u.hitpoints = 80;
    u.remainingHp = 12;
    u.moveAccumulation = 40;
    u.kills = 3;
    u.weapon = std::make_shared<vx::Weapon>();
    u.weapon->accumulation = 9;
    u.buffs.add(std::make_shared<vx::VeteranBuff>());
    // Stands for a step remembered from an earlier search. The reset must forget it, or the unit
    // could follow a step worked out for a state it is no longer in.
    u.pursuitStepComputed = true;
    u.pursuitStepValid = true;
    u.pursuitStep = HexCoord(1, 2);
    // Refills the hit points from 12 to 80 and empties both accumulations, but keeps what the unit
    // has earned: its kills and its buffs.
    u.resetState();
    EXPECT_EQ(u.remainingHp, 80);
    EXPECT_EQ(u.moveAccumulation, 0);
    EXPECT_EQ(u.weapon->accumulation, 0);
    EXPECT_EQ(u.kills, 3);
    EXPECT_EQ(u.buffs.buffs.size(), 1u);
    EXPECT_FALSE(u.pursuitStepComputed);
    EXPECT_FALSE(u.pursuitStepValid);

    // Neither result tells whether the unit is gone: onOwnerEliminated returns true and leaves it
    // standing, while destroy returns false and marks it destroyed.
    EXPECT_TRUE(u.onOwnerEliminated(u.playerId, 5, false));
    EXPECT_FALSE(u.isDestroyed());
    EXPECT_FALSE(u.destroy());
    EXPECT_TRUE(u.isDestroyed());

    std::shared_ptr<Unit> passenger;
    EXPECT_FALSE(u.getPassenger(passenger));
    EXPECT_FALSE(u.hasPassenger());
    EXPECT_FALSE(u.carriesHero());

    // The entry already in the list must survive, because the method appends to a list that is
    // gathered over many units.
    std::vector<HexCoord> blockers{HexCoord(9, 9)};
    u.position = HexCoord(2, 3);
    u.collectLosBlockers(blockers);
    EXPECT_EQ(blockers.size(), 1u);
    u.blocksLOS = true;
    u.collectLosBlockers(blockers);
    EXPECT_EQ(blockers, (std::vector<HexCoord>{HexCoord(9, 9), HexCoord(2, 3)}));

    EXPECT_FALSE(u.isIndestructible());
    // Being a prisoner is enough; the test never sets the indestructible flag itself.
    u.pow = true;
    EXPECT_TRUE(u.isIndestructible());
}

TEST(UnitDisplayTest, NullFactoryGivesEveryUnitADisplay)
{
    vx::NullDisplayFactory factory;
    std::shared_ptr<vx::UnitDisplay> display;
    // Succeeds even with an empty definition name, so code that creates units needs no special
    // case when nothing is drawn.
    EXPECT_TRUE(factory.createDisplay(0, 0, "", -1, display));
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->isBusy());
    EXPECT_TRUE(display->attach());
    factory.setTick(5);
    factory.playerEliminated(5, 7, 0);
    auto effect = factory.createEffectDisplay(HexCoord(1, 1), "effects/boom");
    ASSERT_NE(effect, nullptr);
    // The effect is over as soon as it is made, so nothing that waits for effects to end can hang
    // on it.
    EXPECT_TRUE(effect->isFinished());
}
