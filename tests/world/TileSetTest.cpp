#include "world/MapHex.h"
#include "world/TileSet.h"

#include <gtest/gtest.h>

using vx::HexTile;
using vx::MapHex;
using vx::TerrainType;
using vx::TileSet;

TEST(TileSetTest, LooksUpTheFirstTileOfAName)
{
    using T = TerrainType;
    TileSet set;
    set.visual = "tiles/desert";
    set.tiles.push_back({"hill", "a", {T::Road, T::Open, T::Open, T::Open, T::Open, T::Water}, true});
    set.tiles.push_back({"flat", "b", {}, false});
    set.tiles.push_back({"hill", "c", {T::Crater, T::Open, T::Open, T::Open, T::Open, T::Barrier}, false});

    HexTile tile;
    ASSERT_TRUE(set.findTile("hill", tile));
    EXPECT_EQ(tile.group, "a");
    EXPECT_TRUE(tile.blocksLos);
    EXPECT_FALSE(set.findTile("Hill", tile));
    EXPECT_EQ(tile.group, "a");

    TerrainType type = T::Impassable;
    ASSERT_TRUE(set.edgeTerrain("hill", 0, type));
    EXPECT_EQ(type, T::Road);
    ASSERT_TRUE(set.edgeTerrain("hill", 5, type));
    EXPECT_EQ(type, T::Water);
    ASSERT_TRUE(set.edgeTerrain("flat", 3, type));
    EXPECT_EQ(type, T::Open); // a tile without terrain is open all round
    type = T::Impassable;
    EXPECT_FALSE(set.edgeTerrain("mountain", 0, type));
    EXPECT_FALSE(set.edgeTerrain("hill", 6, type));
    EXPECT_FALSE(set.edgeTerrain("hill", -1, type));
    EXPECT_EQ(type, T::Impassable);
}

TEST(MapHexTest, TileEdgeFacingEachDirection)
{
    MapHex hex;
    hex.orientation = 2;
    EXPECT_EQ(hex.tileEdge(2), 0);
    EXPECT_EQ(hex.tileEdge(1), 5);
    EXPECT_EQ(hex.tileEdge(0), 4);
    EXPECT_EQ(hex.tileEdge(5), 3);
    for (int turn : {0, 6, -6}) {
        hex.orientation = turn;
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(hex.tileEdge(d), d) << turn;
    }
    hex.orientation = -1; // counts as 5
    EXPECT_EQ(hex.tileEdge(5), 0);
    EXPECT_EQ(hex.tileEdge(0), 1);
    hex.orientation = 8; // counts as 2
    EXPECT_EQ(hex.tileEdge(2), 0);
}
