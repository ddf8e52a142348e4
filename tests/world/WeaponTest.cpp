/*
 * Checks a weapon's firing rhythm and damage roll, and the random generator the roll draws from. A
 * turn is 100 ticks, split into a repeating sequence of whole shot costs: accumulateTick counts up
 * to the current cost, readyToFire tells when it is reached, advanceShot moves on to the next
 * cost, and rollDamage draws the damage and sets the accumulation back to zero. The caller owns
 * the seed and it is changed in place, so the expected numbers depend on how many draws are made
 * and in which order.
 */
#include "world/ArmorBuff.h"
#include "world/BuffContainer.h"
#include "world/FirepowerBuff.h"
#include "world/GameRandom.h"
#include "world/TickCosts.h"
#include "world/Weapon.h"

#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <functional>

using vx::BuffContainer;
using vx::UnitType;
using vx::ValueRange;
using vx::Vector2i;
using vx::Weapon;

namespace {

// ValueRange takes the high end first, so ValueRange(20, 10) means 10 to 20, and shots means x
// shots in y turns. Tests of the rhythm alone leave the damage table empty.
Weapon weaponWith(Vector2i shots, Weapon::DamageTable damage = {}, int32_t chanceToCrit = 0, int32_t critPercent = 0)
{
    Weapon w;
    w.configure("gun", vx::WeaponType::Projectile, ValueRange(3, 1), shots, damage, chanceToCrit, critPercent, false);
    return w;
}

} // namespace

TEST(GameRandomTest, StepsBy69069Plus5AndWrapsAt32Bits)
{
    uint32_t seed = 0;
    // The result is stored in the seed as well as returned: 0 gives 5, then 5 * 69069 + 5 =
    // 345350.
    EXPECT_EQ(vx::GameRandom::step(seed), 5u);
    EXPECT_EQ(vx::GameRandom::step(seed), 345350u);
    seed = 0xFFFFFFFFu;
    // (2^32 - 1) * 69069 + 5 = -69069 + 5 (mod 2^32)
    EXPECT_EQ(vx::GameRandom::step(seed), 0u - 69064u);
    seed = 0;
    // One step, then the new seed modulo the limit: 345350 % 100 = 50. The seed itself keeps the
    // full value.
    EXPECT_EQ(vx::GameRandom::next(seed, 100), 5u);
    EXPECT_EQ(vx::GameRandom::next(seed, 100), 50u);
    EXPECT_EQ(seed, 345350u);
}

TEST(WeaponTest, ShotCostSequencesAddUpToTheTurns)
{
    struct Case {
        Vector2i shots;
        std::vector<int32_t> costs;
    };
    // y * 100 ticks are shared among x shots, and the remainder goes one tick each to the first
    // shots: 200 / 7 is 28 with 4 left, hence four costs of 29 and three of 28. A shot count of
    // zero or less, no turns, or one entry above the limit gives an empty sequence. A negative
    // turn count truncates towards zero, -100 / 3 = -33, and its remainder is not spread.
    const Case cases[] = {
        {{3, 1}, {34, 33, 33}},
        {{1, 3}, {300}},
        {{1, 2}, {200}},
        {{2, 1}, {50, 50}},
        {{7, 2}, {29, 29, 29, 29, 28, 28, 28}},
        {{0, 1}, {}},
        {{0, 0}, {}},
        {{3, 0}, {}},
        {{-2, 1}, {}},
        {{3, -1}, {-33, -33, -33}},
        {{vx::TickCosts::maxEntries + 1, 1}, {}},
    };
    // One weapon configured case after case, its sequence longer, shorter or gone each time,
    // holds what a new one holds.
    Weapon again = weaponWith({12, 1});
    for (const Case& c : cases) {
        Weapon w = weaponWith(c.shots);
        EXPECT_EQ(w.shotCosts(), c.costs) << c.shots.x << "/" << c.shots.y;
        EXPECT_EQ(w.shotCostCounter, 0);
        again.configure("gun", vx::WeaponType::Projectile, ValueRange(3, 1), c.shots, {}, 0, 0, false);
        EXPECT_EQ(again.shotCosts(), c.costs) << "again " << c.shots.x << "/" << c.shots.y;
    }
}

// An empty sequence means a cost of 0, which also caps the accumulation at 0, and advanceShot has
// no cycle to move through, so the counter has to stay at 0.
TEST(WeaponTest, AWeaponWithoutShotCostsIsReadyEveryTick)
{
    Weapon w = weaponWith({0, 0});
    EXPECT_EQ(w.nextShotCost(), 0);
    for (int tick = 0; tick < 3; ++tick) {
        w.accumulateTick();
        EXPECT_TRUE(w.readyToFire());
        w.advanceShot();
        EXPECT_EQ(w.accumulation, 0);
        EXPECT_EQ(w.shotCostCounter, 0);
    }
}

TEST(WeaponTest, ThreeShotsPerTurnFireInTicks34_67And100)
{
    vx::test::PlatformGuard guard;
    Weapon w = weaponWith({3, 1}, {{UnitType::Ground, ValueRange(5, 5)}});
    BuffContainer noBuffs;
    uint32_t seed = 1;
    std::vector<int> fired;
    for (int tick = 1; tick <= 100; ++tick) {
        w.accumulateTick();
        // Each shot needs both calls, one to pick the next cost and one to clear the accumulation.
        // Waits of 34, 33 and 33 ticks then end in ticks 34, 67 and 100, and the third shot brings
        // the counter back to 0.
        if (w.readyToFire()) {
            w.advanceShot();
            int32_t damage = 0;
            bool critical = false;
            ASSERT_TRUE(w.rollDamage(seed, UnitType::Ground, noBuffs, damage, critical));
            fired.push_back(tick);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{34, 67, 100}));
    EXPECT_EQ(w.shotCostCounter, 0);
    EXPECT_EQ(w.accumulation, 0);

    // Without a target the accumulation stays at the cost of the next shot.
    for (int tick = 0; tick < 50; ++tick)
        w.accumulateTick();
    EXPECT_EQ(w.accumulation, 34);
}

TEST(WeaponTest, AStoredCounterBeyondTheCycleStartsItAgain)
{
    Weapon w = weaponWith({3, 1});
    // The counter can be set from outside, so a value that is no index into the three costs has to
    // count as 0. A shot from 7 or from -4 therefore leaves it at 1.
    w.shotCostCounter = 7;
    EXPECT_EQ(w.nextShotCost(), 34);
    w.advanceShot();
    EXPECT_EQ(w.shotCostCounter, 1);
    w.shotCostCounter = -4;
    EXPECT_EQ(w.nextShotCost(), 34);
    w.advanceShot();
    EXPECT_EQ(w.shotCostCounter, 1);
}

TEST(WeaponTest, TheNextShotsCostFollowsTheCounterHoweverItIsSet)
{
    // 29, 29, 29, 29, 28, 28, 28.
    Weapon w = weaponWith({7, 2});
    struct Case {
        const char* what;
        std::function<void(Weapon&)> change;
        int32_t cost;
    };
    // The rows run in order on one weapon, each starting from the counter and rhythm the row
    // before left, so they cannot be reordered freely. From counter 6, the last of seven, a shot
    // wraps to 0 and the cost is 29 again.
    const Case cases[] = {
        {"as made", [](Weapon&) {}, 29},
        {"set to 4", [](Weapon& x) { x.shotCostCounter = 4; }, 28},
        {"set back to 0", [](Weapon& x) { x.shotCostCounter = 0; }, 29},
        {"set past the end", [](Weapon& x) { x.shotCostCounter = 7; }, 29},
        {"set to 3, then a shot", [](Weapon& x) { x.shotCostCounter = 3; x.advanceShot(); }, 28},
        {"the cycle's last shot", [](Weapon& x) { x.shotCostCounter = 6; }, 28},
        {"a shot round the cycle", [](Weapon& x) { x.advanceShot(); }, 29},
        {"a new rhythm", [](Weapon& x) { x.shotsPerTurn = {3, 1}; x.rebuildShotCosts(); }, 34},
        {"a shot of the new rhythm", [](Weapon& x) { x.advanceShot(); }, 33},
        {"no shots at all", [](Weapon& x) { x.shotsPerTurn = {0, 1}; x.rebuildShotCosts(); }, 0},
    };
    for (const Case& c : cases) {
        c.change(w);
        EXPECT_EQ(w.nextShotCost(), c.cost) << c.what;
        // A copy asks as the weapon does.
        const Weapon copy = w;
        EXPECT_EQ(copy.nextShotCost(), c.cost) << c.what << ", copied";
    }
}

TEST(WeaponTest, DamageRollsForGivenSeeds)
{
    // From seed 0 the first step gives 5 (roll 6), the second 345350.
    struct Case {
        ValueRange damage;
        int32_t chanceToCrit;
        int32_t critPercent;
        int32_t expected;
        bool critical;
        uint32_t seedAfter;
    };
    // The critical roll is seed % 100 + 1 and is drawn even at chance 0. A second step follows
    // only when the range holds more than one value: 345350 % 11 = 5, so the first row gives 15
    // and the second 25. In the third row the critical range is 20 to 20, so the seed stops at 5.
    const Case cases[] = {
        {ValueRange(20, 10), 5, 150, 10 + 345350 % 11, false, 345350u}, // roll 6 > 5
        {ValueRange(20, 10), 6, 150, 20 + 345350 % 11, true, 345350u},  // roll 6 <= 6: 20 to 30
        {ValueRange(20, 10), 100, 100, 20, true, 5u},                    // critical at 100 %: exactly high
        {ValueRange(20, 10), 100, 50, 20, true, 5u},                     // upper below lower
        {ValueRange(7, 7), 0, 0, 7, false, 5u},                          // single value: one step only
        {ValueRange(3, 9), 0, 0, 9, false, 5u},                          // low above high gives low
    };
    for (const Case& c : cases) {
        Weapon w = weaponWith({1, 1}, {{UnitType::Air, c.damage}}, c.chanceToCrit, c.critPercent);
        w.accumulation = 40;
        uint32_t seed = 0;
        int32_t damage = -1;
        // Starts as the opposite of the expected value, so the check fails unless rollDamage
        // writes it.
        bool critical = !c.critical;
        ASSERT_TRUE(w.rollDamage(seed, UnitType::Air, BuffContainer(), damage, critical));
        EXPECT_EQ(damage, c.expected) << c.damage.low << "-" << c.damage.high << " crit " << c.chanceToCrit;
        EXPECT_EQ(critical, c.critical);
        EXPECT_EQ(seed, c.seedAfter);
        EXPECT_EQ(w.accumulation, 0);
    }
}

TEST(WeaponTest, CriticalChanceOfNoneAndOfAll)
{
    // Rolls run from 1 to 100, so a chance of 0 is never met and one of 100 always is. With 200 %
    // of a high of 20, a critical hit lies between 20 and 40.
    Weapon never = weaponWith({1, 1}, {{UnitType::Ground, ValueRange(20, 10)}}, 0, 200);
    Weapon always = weaponWith({1, 1}, {{UnitType::Ground, ValueRange(20, 10)}}, 100, 200);
    uint32_t seedA = 12345;
    uint32_t seedB = 12345;
    for (int i = 0; i < 200; ++i) {
        int32_t damage = 0;
        bool critical = true;
        never.rollDamage(seedA, UnitType::Ground, BuffContainer(), damage, critical);
        EXPECT_FALSE(critical);
        EXPECT_GE(damage, 10);
        EXPECT_LE(damage, 20);
        always.rollDamage(seedB, UnitType::Ground, BuffContainer(), damage, critical);
        EXPECT_TRUE(critical);
        EXPECT_GE(damage, 20);
        EXPECT_LE(damage, 40);
    }
}

TEST(WeaponTest, NoDamageEntryChangesNothing)
{
    Weapon w = weaponWith({1, 1}, {{UnitType::Ground, ValueRange(20, 10)}});
    // These odd start values show that a refused roll draws no number and leaves the outputs and
    // the accumulation alone.
    w.accumulation = 17;
    uint32_t seed = 99;
    int32_t damage = -3;
    bool critical = true;
    EXPECT_FALSE(w.rollDamage(seed, UnitType::Building, BuffContainer(), damage, critical));
    EXPECT_EQ(seed, 99u);
    EXPECT_EQ(damage, -3);
    EXPECT_TRUE(critical);
    EXPECT_EQ(w.accumulation, 17);

    // The same rule holds here: the caller's range is written only if the table has an entry for
    // the type.
    ValueRange r(1, 1);
    EXPECT_FALSE(w.damageRangeAgainst(UnitType::Air, r));
    EXPECT_EQ(r, ValueRange(1, 1));
    EXPECT_TRUE(w.damageRangeAgainst(UnitType::Ground, r));
    EXPECT_EQ(r, ValueRange(20, 10));
}

TEST(WeaponTest, FirepowerBuffsScaleTheRollButArmourDoesNot)
{
    auto fire = std::make_shared<vx::FirepowerBuff>();
    fire->percentage = 0.5f;
    fire->infantry = true;
    BuffContainer buffs;
    buffs.add(fire);
    // The armour sits in the same container to show that the roll passes over it; if it counted,
    // the result would not be 20 * 1.5 = 30.
    auto armour = std::make_shared<vx::ArmorBuff>();
    armour->percentage = 0.5f;
    buffs.add(armour);

    // Critical at 100 % of the buffed high: exactly the buffed high, 30.
    Weapon w = weaponWith({1, 1}, {{UnitType::Infantry, ValueRange(20, 10)}}, 100, 100);
    uint32_t seed = 0;
    int32_t damage = 0;
    bool critical = false;
    ASSERT_TRUE(w.rollDamage(seed, UnitType::Infantry, buffs, damage, critical));
    EXPECT_EQ(damage, 30);
}

TEST(WeaponTest, ExtremeDefinitionsNeitherOverflowNorDivideByZero)
{
    // This range holds 2^32 values, a count that is 0 in 32 bits and no use as a divisor. The
    // second draw, 345350, is therefore added whole to the low end, with unsigned wrapping.
    Weapon w = weaponWith({1, 1}, {{UnitType::Ground, ValueRange(INT32_MAX, INT32_MIN)}}, 0, 0);
    uint32_t seed = 0;
    int32_t damage = 0;
    bool critical = false;
    ASSERT_TRUE(w.rollDamage(seed, UnitType::Ground, BuffContainer(), damage, critical));
    EXPECT_EQ(damage, static_cast<int32_t>(static_cast<uint32_t>(INT32_MIN) + 345350u));

    // 1000 % of INT32_MAX is held at INT32_MAX, which leaves a range of one value.
    Weapon big = weaponWith({1, 1}, {{UnitType::Ground, ValueRange(INT32_MAX, 1)}}, 100, 1000);
    ASSERT_TRUE(big.rollDamage(seed, UnitType::Ground, BuffContainer(), damage, critical));
    EXPECT_EQ(damage, INT32_MAX);

    vx::test::PlatformGuard guard;
    // So many shots give no sequence at all, while one shot in as many turns would cost
    // 200000000000 ticks and is held at INT32_MAX.
    Weapon huge = weaponWith({2000000000, 1});
    EXPECT_TRUE(huge.shotCosts().empty());
    Weapon slow = weaponWith({1, 2000000000});
    EXPECT_EQ(slow.shotCosts(), (std::vector<int32_t>{INT32_MAX}));
}
