#include "world/GameRandom.h"
#include "world/MineUnit.h"
#include "world/ValueRange.h"

#include <gtest/gtest.h>

TEST(MineUnitTest, DamageRollStepsTheSeedOnceAndStaysInItsRange)
{
    struct Case {
        int32_t low;
        int32_t high;
        uint32_t seed;
        int32_t damage;
    };
    // Seed 0 steps to 5, seed 1 to 69074; the span 10-19 is 10 wide.
    const Case cases[] = {
        {10, 19, 0, 15},
        {10, 19, 1, 14},
        {30, 30, 123, 30}, // a fixed amount
        {30, 29, 123, 30}, // high below low: the low end, no division by zero
        {40, 10, 5, 40},
    };
    for (const Case& c : cases) {
        vx::ValueRange range;
        range.low = c.low;
        range.high = c.high;
        uint32_t seed = c.seed;
        uint32_t expectedSeed = c.seed;
        vx::GameRandom::step(expectedSeed);
        EXPECT_EQ(vx::MineUnit::rollDamage(seed, range), c.damage) << c.low << "-" << c.high;
        EXPECT_EQ(seed, expectedSeed);
    }
}
