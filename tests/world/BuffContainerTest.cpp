/*
 * Checks how a BuffContainer accepts, combines, ages and drops buffs. The tests fill a container
 * through add and compare its answers, or numbers it changes in place, with worked results, often
 * from a table of cases. Buffs are held by shared pointer, so a test can keep its own handle and
 * look at a buff after the container has changed it. canAdd only answers whether a buff would be
 * accepted; add puts it in without asking.
 */
#include "world/ArmorBuff.h"
#include "world/BuffContainer.h"
#include "world/DisableBuff.h"
#include "world/FirepowerBuff.h"
#include "world/HitpointBuff.h"
#include "world/ImmobilizeBuff.h"
#include "world/LegendBuff.h"
#include "world/MarkBuff.h"
#include "world/NullBuff.h"
#include "world/PacifyBuff.h"
#include "world/SpeedBuff.h"
#include "world/VeteranBuff.h"
#include "world/VisibilityBuff.h"
#include "world/VisionBuff.h"

#include <gtest/gtest.h>

using vx::BuffContainer;
using vx::UnitType;
using vx::Vector2i;

namespace {

// A positive fraction lowers damage and a negative one raises it: 0.5 halves it, -0.5 turns 10
// into 15.
std::shared_ptr<vx::ArmorBuff> armor(float p)
{
    auto b = std::make_shared<vx::ArmorBuff>();
    b->percentage = p;
    return b;
}

// The vector is a factor, x over y, so {3, 2} multiplies a speed fraction by 3/2. With the default
// ttl of 0 the buff is not transitory and does not run out.
std::shared_ptr<vx::SpeedBuff> speed(Vector2i p, int32_t ttl = 0)
{
    auto b = std::make_shared<vx::SpeedBuff>();
    b->percentage = p;
    b->transitory = ttl > 0;
    b->timeToLive = ttl;
    return b;
}

std::shared_ptr<vx::HitpointBuff> hitpoints(int32_t hp)
{
    auto b = std::make_shared<vx::HitpointBuff>();
    b->hitpoints = hp;
    return b;
}

} // namespace

// The answer depends on which buff is held and which is new: a held mark refuses visibility, but a
// held visibility buff lets a mark in. For armour the sign counts too: 0.2 refuses 0.3 but accepts
// -0.3, while a held -0.5 refuses -0.1.
TEST(BuffContainerTest, StackingRule)
{
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<vx::UnitBuff>> held;
        std::shared_ptr<vx::UnitBuff> added;
        bool accepted;
    };
    const Case cases[] = {
        {"second speed buff, other direction", {speed({3, 2})}, speed({1, 2}), false},
        {"mark refuses visibility", {std::make_shared<vx::MarkBuff>()}, std::make_shared<vx::VisibilityBuff>(), false},
        {"second mark", {std::make_shared<vx::MarkBuff>()}, std::make_shared<vx::MarkBuff>(), true},
        {"mark onto visibility", {std::make_shared<vx::VisibilityBuff>()}, std::make_shared<vx::MarkBuff>(), true},
        {"armour onto armour", {armor(0.2f)}, armor(0.3f), false},
        {"armour debuff onto armour", {armor(0.2f)}, armor(-0.3f), true},
        {"veteran onto legend", {std::make_shared<vx::LegendBuff>()}, std::make_shared<vx::VeteranBuff>(), false},
        {"immobilize onto disable", {std::make_shared<vx::DisableBuff>()}, std::make_shared<vx::ImmobilizeBuff>(),
         false},
        {"heal and damage over time", {hitpoints(5)}, hitpoints(-5), true},
        {"speed does not keep a pacify off", {speed({3, 2})}, std::make_shared<vx::PacifyBuff>(), true},
        {"pacify then armour debuff", {std::make_shared<vx::PacifyBuff>(), armor(-0.5f)}, armor(-0.1f), false},
        {"empty", {}, speed({2, 1}), true},
    };
    for (const Case& c : cases) {
        BuffContainer container;
        for (const auto& b : c.held)
            container.add(b);
        EXPECT_EQ(container.canAdd(*c.added), c.accepted) << c.what;
    }
}

// A timeToLive of 1 lasts for exactly one expireBuffs call. Until then the first buff blocks the
// second, although their factors differ.
TEST(BuffContainerTest, ASpeedBuffIsAcceptedAgainOnceTheFirstExpired)
{
    BuffContainer container;
    container.add(speed({3, 2}, 1));
    auto second = speed({1, 2});
    EXPECT_FALSE(container.canAdd(*second));
    EXPECT_TRUE(container.expireBuffs());
    EXPECT_TRUE(container.canAdd(*second));
}

TEST(BuffContainerTest, ArmourCombinesMultiplicatively)
{
    struct Case {
        std::vector<float> fractions;
        int32_t damage;
        int32_t after;
        float display;
    };
    const Case cases[] = {
        {{}, 10, 10, 0.001f},
        {{0.5f, 0.5f}, 10, 3, 0.751f},
        {{-0.5f}, 10, 15, -0.499f},
        {{0.15f}, 100, 85, 0.15099998f},
        {{1.0f}, 50, 0, 1.001f},
    };
    for (const Case& c : cases) {
        BuffContainer container;
        // The second 0.5 gets in only because add does not apply the stacking rule; canAdd refuses
        // armour onto armour.
        for (float f : c.fractions)
            container.add(armor(f));
        int32_t damage = c.damage;
        container.applyArmor(damage);
        EXPECT_EQ(damage, c.after) << c.fractions.size();
        EXPECT_FLOAT_EQ(container.armorModifier(), c.display);
    }
    BuffContainer one;
    one.add(armor(0.15f));
    // EXPECT_EQ wants the identical float, while EXPECT_FLOAT_EQ above tolerates a few units in
    // the last place. Regrouping the arithmetic in armorModifier can fail here even if the result
    // still prints as 0.151.
    EXPECT_EQ(one.armorModifier(), 0.15099998f);
}

// Firepower fractions are added, unlike armour: two of 0.25 make 1.5, so 10 to 20 becomes 15 to
// 30, where multiplying would give 15.625 and 31.25. Both ends are rounded separately: with -0.25,
// 10 gives 7.5 and so 8, and 21 gives 15.75 and so 16.
TEST(BuffContainerTest, FirepowerScalesBothEnds)
{
    auto fire = [](float p) {
        auto b = std::make_shared<vx::FirepowerBuff>();
        b->percentage = p;
        // Only the ground flag is set, which is why the Air case keeps its 10 to 20.
        b->ground = true;
        return b;
    };
    struct Case {
        std::vector<float> fractions;
        UnitType target;
        int32_t low, high, lowAfter, highAfter;
    };
    const Case cases[] = {
        {{0.5f}, UnitType::Ground, 10, 20, 15, 30},
        {{-0.25f}, UnitType::Ground, 10, 21, 8, 16},
        {{0.5f}, UnitType::Air, 10, 20, 10, 20},
        {{0.25f, 0.25f}, UnitType::Ground, 10, 20, 15, 30},
        {{}, UnitType::Ground, -3, 20, -3, 20},
    };
    for (const Case& c : cases) {
        BuffContainer container;
        for (float f : c.fractions)
            container.add(fire(f));
        int32_t low = c.low;
        int32_t high = c.high;
        container.applyFirepower(c.target, low, high);
        EXPECT_EQ(low, c.lowAfter);
        EXPECT_EQ(high, c.highAfter);
    }
    // Rank buffs count against every type.
    BuffContainer ranked;
    // A default veteran buff adds a quarter: 8 becomes 10 and 12 becomes 15.
    ranked.add(std::make_shared<vx::VeteranBuff>());
    int32_t low = 8;
    int32_t high = 12;
    ranked.applyFirepower(UnitType::Building, low, high);
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 15);
}

// The fraction is multiplied by every buff and then reduced: 2/2 times 3/2 is 6/4, which becomes
// 3/2. Reduction also happens without buffs, as 4/6 shows. It is not complete: 202/404 stops at
// 101/202, because the common divisor 101 lies above the largest one tried.
TEST(BuffContainerTest, SpeedFractionsAreMultipliedAndReduced)
{
    struct Case {
        std::vector<Vector2i> buffs;
        Vector2i in;
        Vector2i out;
        bool divided;
    };
    const Case cases[] = {
        {{{3, 2}}, {2, 2}, {3, 2}, true},
        {{{1, 2}}, {1, 1}, {1, 2}, false},
        {{}, {4, 6}, {2, 3}, true},
        {{}, {202, 404}, {101, 202}, true},
        {{}, {3, 5}, {3, 5}, false},
        {{{3, 2}, {2, 3}}, {5, 1}, {5, 1}, true},
    };
    for (const Case& c : cases) {
        BuffContainer container;
        for (Vector2i b : c.buffs)
            container.add(speed(b));
        Vector2i fraction = c.in;
        // The result says whether a divisor was taken out, not whether the speed changed: 5/1
        // times 3/2 and 2/3 is 30/6, which returns to 5/1 and still gives true.
        EXPECT_EQ(container.combineSpeed(fraction), c.divided) << c.in.x << "/" << c.in.y;
        EXPECT_EQ(fraction, c.out) << c.in.x << "/" << c.in.y;
    }
    // Divisors run from 100 down, so 200/400 loses 100 first and then 2.
    int32_t a = 200;
    int32_t b = 400;
    EXPECT_TRUE(BuffContainer::reduceFraction(a, b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    a = -6;
    b = 9;
    // A negative number is divided like any other and keeps its sign: 3 goes out of -6/9 and
    // leaves -2/3.
    EXPECT_TRUE(BuffContainer::reduceFraction(a, b));
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 3);
}

TEST(BuffContainerTest, ExpiryKeepsTheOrderOfTheRest)
{
    BuffContainer container;
    auto first = std::make_shared<vx::NullBuff>();
    first->transitory = true;
    first->timeToLive = 1;
    auto permanent = std::make_shared<vx::NullBuff>();
    auto third = std::make_shared<vx::NullBuff>();
    third->transitory = true;
    third->timeToLive = 2;
    container.add(first);
    container.add(permanent);
    container.add(third);
    // False although the first buff has just gone, so the result does not mean that something
    // expired; the expired speed buff in the earlier test gives true.
    EXPECT_FALSE(container.expireBuffs());
    ASSERT_EQ(container.buffs.size(), 2u);
    EXPECT_EQ(container.buffs[0], permanent);
    EXPECT_EQ(container.buffs[1], third);
    EXPECT_EQ(third->timeToLive, 1);
}

TEST(BuffContainerTest, RemovalsByIdentityNameRankAndDamage)
{
    BuffContainer container;
    auto pow = std::make_shared<vx::NullBuff>();
    pow->name = "pow";
    auto twin = std::make_shared<vx::NullBuff>();
    twin->name = "pow";
    auto veteran = std::make_shared<vx::VeteranBuff>();
    auto cloak = std::make_shared<vx::VisibilityBuff>();
    cloak->removeOnDamage = true;
    // A copy with the same name and contents but another address, so remove, which compares
    // identity, must not find it.
    auto other = std::make_shared<vx::NullBuff>(*pow);
    container.add(veteran);
    container.add(pow);
    container.add(cloak);
    container.add(twin);

    EXPECT_FALSE(container.remove(other.get()));
    EXPECT_EQ(container.buffs.size(), 4u);
    container.removeDamageSensitive();
    EXPECT_EQ(container.buffs.size(), 3u);
    container.removeRankBuffs();
    ASSERT_EQ(container.buffs.size(), 2u);
    EXPECT_EQ(container.buffs[0], pow);
    // Names are compared with case, so "Pow" removes nothing.
    container.removeByName("Pow");
    EXPECT_EQ(container.buffs.size(), 2u);
    EXPECT_TRUE(container.remove(twin.get()));
    EXPECT_FALSE(container.remove(twin.get()));
    container.removeByName("pow");
    EXPECT_TRUE(container.buffs.empty());
}

TEST(BuffContainerTest, QuestionsOverAllBuffs)
{
    BuffContainer container;
    EXPECT_TRUE(container.canMove());
    EXPECT_FALSE(container.isMarked());
    bool shoot = true;
    container.canShoot(shoot);
    EXPECT_TRUE(shoot);
    // Starts at 7 to show that hitpointChange overwrites its argument rather than adding to it.
    int32_t change = 7;
    EXPECT_FALSE(container.hitpointChange(change));
    EXPECT_EQ(change, 0);

    auto vision = std::make_shared<vx::VisionBuff>();
    vision->modifier = 2;
    // A pending vision buff still counts in visionModifier.
    vision->pending = true;
    container.add(vision);
    container.add(hitpoints(5));
    container.add(hitpoints(-8));
    container.add(std::make_shared<vx::ImmobilizeBuff>());
    container.add(std::make_shared<vx::MarkBuff>());
    container.add(std::make_shared<vx::PacifyBuff>());
    EXPECT_EQ(container.visionModifier(), 2);
    EXPECT_FALSE(container.canMove());
    EXPECT_TRUE(container.isMarked());
    container.canShoot(shoot);
    EXPECT_FALSE(shoot);
    // The changes are summed, 5 - 8 = -3, and the answer is false even with a net loss. The sum
    // has to be read from the argument.
    EXPECT_FALSE(container.hitpointChange(change));
    EXPECT_EQ(change, -3);
    EXPECT_EQ(container.buffs.size(), 6u);
}

// The rank image comes before the haste image although haste was added first, so the order does
// not simply follow the list. The flag puts "hero" in front of both.
TEST(BuffContainerTest, ImageNamesPutHeroThenRankFirst)
{
    BuffContainer container;
    auto haste = speed({3, 2});
    haste->image = "haste";
    auto veteran = std::make_shared<vx::VeteranBuff>(0.25f, 0.15f);
    veteran->image = "veteran";
    container.add(haste);
    container.add(veteran);
    EXPECT_EQ(container.imageNames(true), (std::vector<std::string>{"hero", "veteran", "haste"}));
    EXPECT_EQ(container.imageNames(false), (std::vector<std::string>{"veteran", "haste"}));
    EXPECT_TRUE(BuffContainer().imageNames(false).empty());
}

// Copying a container copies the pointers, not the buffs. One expiry on the copy takes the shared
// buff from 3 to 2 for the original too, so ticking both would age it twice per turn, while a
// removal touches one list only.
TEST(BuffContainerTest, CopiesShareBuffsButNotTheList)
{
    BuffContainer original;
    auto buff = speed({3, 2}, 3);
    original.add(buff);
    BuffContainer copy = original;
    copy.expireBuffs();
    EXPECT_EQ(buff->timeToLive, 2);
    EXPECT_TRUE(copy.remove(buff.get()));
    EXPECT_EQ(original.buffs.size(), 1u);
}

// Compares reduceFraction with a plain loop on every ordered pair of the values, in both the
// result and the two numbers. A faster method must reproduce the loop's incomplete reductions too,
// so dividing by the greatest common divisor would fail.
TEST(BuffContainerTest, ReductionMatchesTryingEveryDivisorFrom100Down)
{
    const auto plain = [](int32_t& a, int32_t& b) {
        bool divided = false;
        // Each divisor gets one try, on what the larger ones left. With 1 << 30 on both sides, 64,
        // 32, 16, 8, 4 and 2 each go out once and 512/512 remains. Stopping at 2 also avoids
        // dividing INT32_MIN by -1, which would overflow.
        for (int32_t k = 100; k >= 2; --k) {
            if (a % k == 0 && b % k == 0) {
                a /= k;
                b /= k;
                divided = true;
            }
        }
        return divided;
    };
    // Holds zero, negative numbers, both ends of the int32_t range and multiples of 101, which
    // lies just beyond the divisors. 0/0 counts as divided, since every divisor goes into it, and
    // stays 0/0.
    std::vector<int32_t> values{0, 1, -1, 7, 97, 101, 128, 202, 404, 720, 5040, 10201, -3600, 65536, INT32_MIN,
                                INT32_MAX, 1 << 30};
    for (int32_t v = 2; v <= 300; v += 7)
        values.push_back(v);
    for (int32_t a0 : values) {
        for (int32_t b0 : values) {
            int32_t a = a0;
            int32_t b = b0;
            int32_t pa = a0;
            int32_t pb = b0;
            const bool divided = BuffContainer::reduceFraction(a, b);
            ASSERT_EQ(divided, plain(pa, pb)) << a0 << "/" << b0;
            ASSERT_EQ(a, pa) << a0 << "/" << b0;
            ASSERT_EQ(b, pb) << a0 << "/" << b0;
        }
    }
}
