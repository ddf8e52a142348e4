/*
 * Plays artillery cards and checks who is hit, for how much, and what the shot does to the seed,
 * gold and hand. One random draw sets the base damage; ground units on the target hex take it in
 * full, less their armour, and ground units on the neighbouring hexes take the collateral share,
 * whoever owns them. Killed units are only noted in the kill list and stay in the unit list.
 */
#include "world/cards/ArtilleryCard.h"

#include "world/ArmorBuff.h"
#include "world/cards/CardGame.h"

using vx::HexCoord;
using vx::UnitType;

namespace {

std::shared_ptr<vx::ArmorBuff> armor(float share)
{
    auto buff = std::make_shared<vx::ArmorBuff>();
    buff->percentage = share;
    return buff;
}

class ArtilleryCardTest : public vx::test::CardGame {
protected:
    void SetUp() override
    {
        CardGame::SetUp();
        // Base 25 with seed 1 (69074 mod 21 = 5).
        writeDesc("shell", "object ArtilleryDesc { high = 40; low = 20; collateral = 0.25; cost = 50; "
                           "category = damageArmor; }");
    }

    vx::ArtilleryCard card(const HexCoord& at)
    {
        vx::ArtilleryCard c;
        c.coord = at;
        deal(c, 1, "shell");
        return c;
    }
};

} // namespace

TEST_F(ArtilleryCardTest, ShellsTheHexAndItsGroundNeighbours)
{
    // Listed out of order, so that the list order shows: collateral units in unit-list order.
    addUnit(10, 3, {4, 2});                                  // neighbour, direction 3
    addUnit(11, 3, {4, 3})->buffs.add(armor(0.5f));          // target: 25 x 0.5 + 0.5 = 13
    addUnit(12, 1, {4, 3}, UnitType::Infantry);              // never hit
    addUnit(13, 3, {4, 3}, UnitType::Ground, 20);            // killed exactly: 25 > 20
    addUnit(14, 1, {5, 4});                                  // neighbour, direction 1: own units too
    addUnit(15, 3, {4, 4}, UnitType::Air);                   // never hit
    addUnit(16, 3, {3, 3}, UnitType::Ground, 6);             // neighbour, 6 collateral: killed at 0
    addUnit(17, 3, {6, 3});                                  // two hexes away
    addUnit(18, 3, {5, 2});                                  // beside two neighbours, not the target
    record();

    auto c = card({4, 3});
    ASSERT_TRUE(apply(c));
    // Units on the target come before the neighbours, each group in list order: 10 was added first
    // but follows 11 and 13.
    EXPECT_EQ(eventLines(),
              (std::vector<std::string>{"effect (4, 3) unitdisplays/artilleryHit 11 13 10 14 16", "damage 11 13",
                                        "damage 13 25", "damage 10 6", "damage 14 6", "damage 16 6"}));
    // Each entry pairs the killed unit with the player who dealt the card, not with the unit's
    // owner.
    EXPECT_EQ(kills, (vx::KillList{{13, 1}, {16, 1}}));
    EXPECT_EQ(seed, 69074u);
    const auto hp = [&](int32_t id) {
        std::shared_ptr<vx::Unit> u;
        EXPECT_TRUE(state.findUnit(id, u));
        // -999 matches no expected value, so a missing unit fails the check instead of a null
        // pointer being read.
        return u ? u->remainingHp : -999;
    };
    EXPECT_EQ(hp(11), 87);
    // Health is not held at 0: 20 - 25 = -5.
    EXPECT_EQ(hp(13), -5);
    EXPECT_EQ(hp(16), 0);
    EXPECT_EQ(hp(12), 100);
    EXPECT_EQ(hp(15), 100);
    EXPECT_EQ(hp(17), 100);
    EXPECT_EQ(hp(18), 100);
    EXPECT_EQ(state.units.size(), 9u) << "the turn settles the kills";
    EXPECT_EQ(playerOf(1).gold, 50);
    EXPECT_EQ(handSize(1), 0u);
    EXPECT_NE(trace().find("artillery card[shell] 13hp dmg to unit 11"), std::string::npos);
    EXPECT_NE(trace().find("artillery card[shell] 6hp collateral dmg to unit 16"), std::string::npos);
}

TEST_F(ArtilleryCardTest, AnEmptyHexIsPaidAndDrawsAllTheSame)
{
    record();
    auto first = card({2, 2});
    // The draw is made even when nobody is hit, so the seed does not depend on whether the shell
    // found a unit.
    ASSERT_TRUE(apply(first));
    EXPECT_EQ(eventLines(), std::vector<std::string>{"effect (2, 2) unitdisplays/artilleryHit"});
    EXPECT_EQ(playerOf(1).gold, 50);
    // A second card in the same turn draws the next value.
    auto second = card({2, 2});
    ASSERT_TRUE(apply(second));
    // Two steps from seed 1. The unsigned product wraps at 32 bits, as the generator does.
    EXPECT_EQ(seed, 69074u * 69069u + 5u);
    EXPECT_TRUE(kills.empty());
}
