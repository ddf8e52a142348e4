#include "world/HexRegion.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::HexRegion;

TEST(HexRegionTest, ContainsSearchesTheList)
{
    HexRegion region;
    EXPECT_FALSE(region.contains({0, 0}));
    region.hexes = {{2, 3}, {2, 3}, {-1, 0}};
    EXPECT_TRUE(region.contains({2, 3}));
    EXPECT_TRUE(region.contains({-1, 0}));
    EXPECT_FALSE(region.contains({3, 2}));
}
