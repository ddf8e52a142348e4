/*
 * Checks the fighting side of a unit by calling its methods directly: choosing a target, taking
 * damage, healing, promotion, buffs, effective ranges and the reaction to being shot. Most tests
 * attach a display that writes every call it gets into a list of strings, so they can compare both
 * the unit's state and the order in which the display was told. The log is shared by reference
 * between test and display, and is cleared between steps so that each comparison covers one
 * action.
 */
#include "CallLogDisplay.h"
#include "world/RangeBuff.h"
#include "world/SpeedBuff.h"
#include "world/Unit.h"
#include "world/VeteranBuff.h"
#include "world/VisibilityBuff.h"
#include "world/VisionBuff.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::MovementMode;
using vx::Unit;
using vx::UnitType;
using vx::test::CallLogDisplay;

namespace {

using Log = std::vector<std::string>;

// hp becomes remainingHp and maxHp becomes hitpoints, so unit(1, type, 10, 20) is a unit with 10
// of 20 points left.
std::shared_ptr<Unit> unit(int32_t id, UnitType type, int32_t hp, int32_t maxHp = 40)
{
    auto u = std::make_shared<Unit>();
    u->id = id;
    u->unitType = type;
    u->hitpoints = maxHp;
    u->remainingHp = hp;
    return u;
}

std::shared_ptr<Unit> logged(std::shared_ptr<Unit> u, Log& log)
{
    // The log is emptied after the display is attached, so whatever attaching reports does not
    // count in the test. The log must outlive the unit, which is why tests declare it first.
    u->setDisplay(std::make_shared<CallLogDisplay>(log));
    log.clear();
    return u;
}

} // namespace

TEST(UnitCombatTest, TargetChoice)
{
    auto air = unit(1, UnitType::Air, 9);
    auto ground = unit(2, UnitType::Ground, 1);
    auto weakAlso = unit(3, UnitType::Ground, 1);
    auto priority = unit(4, UnitType::Ground, 30);
    const std::vector<std::shared_ptr<Unit>> all{air, ground, weakAlso, priority};

    // The fresh shooter has no special preference and no target orders, so hit points alone
    // decide: 1 beats 9 and 30, and of the two units with 1 the earlier in the list wins.
    Unit shooter;
    EXPECT_EQ(shooter.chooseTarget(all), ground) << "fewest hit points, first on a tie";
    shooter.ai = vx::TargetClass::AntiAir;
    EXPECT_EQ(shooter.chooseTarget(all), air);
    EXPECT_EQ(shooter.chooseTarget({ground, weakAlso}), ground) << "no air candidate: any";
    // Unit 4 has the most hit points and is not an air unit, so it can only be chosen because of
    // the target order, never by the other rules.
    shooter.target = 4;
    EXPECT_EQ(shooter.chooseTarget(all), air) << "a target counts only with target orders";
    for (MovementMode mode : {MovementMode::PathTarget, MovementMode::Pursuit}) {
        shooter.movement = mode;
        EXPECT_EQ(shooter.chooseTarget(all), priority);
        // With unit 4 not among the candidates the choice falls back to the anti-air preference,
        // so the plane wins over the weaker ground unit.
        EXPECT_EQ(shooter.chooseTarget({air, ground}), air) << "target out of the candidates";
    }
    EXPECT_EQ(shooter.chooseTarget({}), nullptr);
}

TEST(UnitCombatTest, DamageTellsTheDisplayAndDestroys)
{
    Log log;
    auto u = logged(unit(1, UnitType::Ground, 10, 20), log);
    auto cloak = std::make_shared<vx::VisibilityBuff>();
    cloak->removeOnDamage = true;
    cloak->image = "cloak";
    u->buffs.add(cloak);

    // 10 of 20 is exactly half and not yet bad; 5 is below half, so this hit crosses the line and
    // is announced once, before the buffs and hit points.
    u->applyDamage(5);
    EXPECT_EQ(log, (Log{"badlyDamaged", "buffs", "hitpoints 5/20"}));
    EXPECT_TRUE(u->buffs.buffs.empty()) << "damage takes off what damage removes";
    log.clear();
    u->remainingHp = 9;
    u->applyDamage(1);
    // From 9 to 8 the unit stays below half. The buffs are reported again although the only one
    // was removed by the first hit.
    EXPECT_EQ(log.front(), "buffs") << "already below half: not told again";
    EXPECT_FALSE(u->destroyed);
    log.clear();
    u->applyDamage(8);
    EXPECT_EQ(log, (Log{"buffs", "hitpoints 0/20"})) << "a fatal hit is not a bad one";
    EXPECT_TRUE(u->destroyed);
}

TEST(UnitCombatTest, HealingStopsAtTheMaximum)
{
    Log log;
    auto u = logged(unit(1, UnitType::Ground, 3, 10), log);
    struct Case {
        int32_t amount;
        int32_t healed;
    };
    // The unit starts each case at 3 of 10, so at most 7 can be healed: 50 is cut to 7, and -1
    // stands for a full heal. The return value is what was really added, not what was asked for.
    for (const Case c : {Case{-1, 7}, Case{50, 7}, Case{4, 4}, Case{7, 7}, Case{0, 0}}) {
        u->remainingHp = 3;
        EXPECT_EQ(u->heal(c.amount), c.healed) << c.amount;
        EXPECT_EQ(u->remainingHp, 3 + c.healed);
    }
    // The log is not cleared between the cases, so these first two entries belong to the case with
    // -1.
    EXPECT_EQ(log.at(0), "healed 7");
    EXPECT_EQ(log.at(1), "hitpoints 10/10");
}

TEST(UnitCombatTest, PromotionAtTheSecondAndFifthKill)
{
    Log log;
    auto u = logged(unit(1, UnitType::Ground, 20, 40), log);
    int32_t healed = -1;
    // Indexed by the number of kills: only 2 and 5 promote.
    const bool expected[] = {false, false, true, false, false, true, false};
    for (int32_t kills = 0; kills <= 6; ++kills) {
        u->kills = kills;
        const int32_t before = u->remainingHp;
        EXPECT_EQ(u->checkPromotion(healed), expected[kills]) << kills;
        if (expected[kills]) {
            EXPECT_EQ(healed, 6) << "trunc(40 x 0.15)";
            EXPECT_EQ(u->remainingHp, before + 6);
            // Still one buff after the fifth kill: the legend replaces the veteran instead of
            // joining it.
            ASSERT_EQ(u->buffs.buffs.size(), 1u);
            EXPECT_EQ(u->buffs.buffs[0]->image, kills == 2 ? "veteran" : "legend");
        }
    }
    // Two promotions of 6 each on top of the starting 20.
    EXPECT_EQ(u->remainingHp, 32);
    // The text ends in a space because the veteran buff has no name to print after it.
    EXPECT_EQ(log.at(0), "buffAdded ");
    EXPECT_EQ(log.at(1), "buffs veteran");

    // Undoing the legend brings the veteran back and takes the heal back.
    u->kills = 5;
    // The amount healed is passed in by the caller, who has to keep it from checkPromotion. The
    // kill count must still be the one that earned the promotion; with 3 kills there is nothing to
    // undo.
    EXPECT_TRUE(u->revertPromotion(6));
    EXPECT_EQ(u->remainingHp, 26);
    ASSERT_EQ(u->buffs.buffs.size(), 1u);
    EXPECT_EQ(u->buffs.buffs[0]->image, "veteran");
    u->kills = 2;
    EXPECT_TRUE(u->revertPromotion(6));
    EXPECT_TRUE(u->buffs.buffs.empty());
    u->kills = 3;
    EXPECT_FALSE(u->revertPromotion(6));

    u->hero = true;
    u->kills = 2;
    EXPECT_FALSE(u->checkPromotion(healed));
    EXPECT_FALSE(u->revertPromotion(6));
    EXPECT_TRUE(u->buffs.buffs.empty());
}

TEST(UnitCombatTest, SpeedBuffsComeAndGoWithNewCosts)
{
    Log log;
    auto u = logged(unit(1, UnitType::Ground, 10), log);
    u->terrainSpeeds = {{vx::TerrainType::Open, {3, 1}}};
    // The costs are built from the speeds, so they must be built again after terrainSpeeds is set
    // by hand. addBuff and removeBuff do this themselves.
    u->rebuildTickCosts();
    // A counter left in the middle of the 34, 33, 33 cycle of three hexes a turn. Adding the buff
    // has to drop it, as the cycle it points into is no longer used.
    u->terrainCostCounters[{3, 1}] = 2;
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {2, 1};
    haste->name = "haste";
    haste->image = "fast";
    u->addBuff(haste);
    EXPECT_TRUE(u->terrainCostCounters.empty());
    int32_t cost = 0;
    ASSERT_TRUE(u->tickCost(vx::TerrainType::Open, cost));
    // Doubled speed is 6 hexes in 100 ticks, and the first step is rounded up to 17. Without the
    // buff it is 3 hexes, with a first step of 34.
    EXPECT_EQ(cost, 17);
    u->removeBuff(haste);
    ASSERT_TRUE(u->tickCost(vx::TerrainType::Open, cost));
    EXPECT_EQ(cost, 34);
    EXPECT_EQ(log, (Log{"buffAdded haste", "buffs fast", "buffs"}));
    // A buff the unit does not hold changes nothing.
    u->removeBuff(haste);
    EXPECT_EQ(log.size(), 3u);
}

TEST(UnitCombatTest, RangesWithBuffs)
{
    Unit u;
    u.vision = 2;
    // Set to true beforehand to show that the call overwrites it and does not merely leave it
    // alone.
    bool seesHidden = true;
    EXPECT_EQ(u.visionRange(seesHidden), 2u);
    EXPECT_FALSE(seesHidden);
    auto blindfold = std::make_shared<vx::VisionBuff>();
    blindfold->modifier = -5;
    u.buffs.add(blindfold);
    EXPECT_EQ(u.visionRange(seesHidden), 0u) << "never below 0";
    auto scope = std::make_shared<vx::VisionBuff>();
    scope->modifier = 6;
    scope->canSeeHidden = true;
    scope->pending = true;
    u.buffs.add(scope);
    EXPECT_EQ(u.visionRange(seesHidden), 0u) << "a pending buff counts for nothing";
    EXPECT_FALSE(seesHidden);
    scope->pending = false;
    // 2 - 5 + 6 = 3: the limit at 0 applies to the sum. Limiting after each buff would give 6.
    EXPECT_EQ(u.visionRange(seesHidden), 3u);
    EXPECT_TRUE(seesHidden);

    vx::ValueRange range{7, 7};
    int32_t bonus = 7;
    u.weaponRange(range, bonus);
    EXPECT_EQ(range, vx::ValueRange(0, 0)) << "no weapon";
    EXPECT_EQ(bonus, 0);
    u.weapon = std::make_shared<vx::Weapon>();
    u.weapon->range = {4, 1};
    auto longer = std::make_shared<vx::RangeBuff>();
    longer->high = 2;
    u.buffs.add(longer);
    u.weaponRange(range, bonus);
    // Ranges are written high end first: the buff raises 4 to 6 and leaves the low end at 1.
    EXPECT_EQ(range, vx::ValueRange(6, 1));
    EXPECT_EQ(bonus, 2);

    int32_t hidingRange = 9;
    EXPECT_FALSE(u.hiding(hidingRange));
    EXPECT_EQ(hidingRange, 0);
    u.hidden = true;
    EXPECT_TRUE(u.hiding(hidingRange));
}

TEST(UnitCombatTest, APursueAnyUnitTurnsOnAShooterItCanHurt)
{
    Log log;
    auto hunter = logged(unit(1, UnitType::Ground, 10), log);
    hunter->unitAi = vx::UnitAi::PursueAny;
    hunter->path = {{1, 0}};
    hunter->weapon = std::make_shared<vx::Weapon>();
    // There is an entry for air, but with 0 as its low end it does not make the plane worth
    // pursuing.
    hunter->weapon->damage = {{UnitType::Ground, {5, 2}}, {UnitType::Air, {5, 0}}};
    auto plane = unit(8, UnitType::Air, 10);
    auto tank = unit(9, UnitType::Ground, 10);
    tank->position = {4, 5};

    hunter->onShot(*plane, 3, false);
    EXPECT_EQ(hunter->movement, MovementMode::Path) << "no damage of its own against air";
    hunter->onShot(*tank, 3, false);
    EXPECT_EQ(hunter->movement, MovementMode::Pursuit);
    EXPECT_EQ(hunter->target, 9);
    EXPECT_EQ(hunter->lastKnownPosition, HexCoord(4, 5));
    EXPECT_TRUE(hunter->path.empty());
    // Only the tank's shot appears here, so the plane's shot did not touch the path or the orders.
    EXPECT_EQ(log, (Log{"clearPath", "orders pursuit 4,5"}));

    // Already pursuing, or not a pursueAny unit: the shot changes nothing.
    tank->id = 10;
    hunter->onShot(*tank, 3, false);
    EXPECT_EQ(hunter->target, 9);
    auto calm = unit(2, UnitType::Ground, 10);
    // Sharing the hunter's weapon leaves the unit's AI setting as the reason for not pursuing.
    calm->weapon = hunter->weapon;
    calm->onShot(*tank, 3, false);
    EXPECT_EQ(calm->movement, MovementMode::Path);
}
