#include "world/MapHex.h"
#include "world/TileSet.h"

#include "support/PlatformGuard.h"
#include "world/OwnFormText.h"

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

TEST(MapHexTest, OwnFormKeepsTileOrientationAndHeight)
{
    MapHex hex;
    hex.tile = "hill";
    hex.orientation = 2;
    hex.height = 3;
    hex.blocksLos = true;
    const std::string text = vx::test::ownFormText(hex);
    EXPECT_EQ(text, "A0\nobject MapHex\n{\n\ttile = \"hill\";\n\torientation = 2;\n\theight = 3;\n}");
    MapHex back;
    ASSERT_TRUE(vx::test::restoreOwnForm(back, text));
    EXPECT_EQ(back.tile, "hill");
    EXPECT_EQ(back.orientation, 2);
    EXPECT_EQ(back.height, 3);
    EXPECT_FALSE(back.blocksLos);

    hex.height = -1; // written as an unsigned value, read back to the same 32 bits
    ASSERT_TRUE(vx::test::restoreOwnForm(back, vx::test::ownFormText(hex)));
    EXPECT_EQ(back.height, -1);
}

TEST(MapHexTest, OwnFormReadErrorsKeepTheField)
{
    MapHex hex;
    hex.height = 4;
    EXPECT_FALSE(vx::test::restoreOwnForm(hex, "A0 object MapHex { orientation = 1; height = \"3\"; }"));
    EXPECT_EQ(hex.orientation, 1);
    EXPECT_EQ(hex.height, 4);
    ASSERT_TRUE(vx::test::restoreOwnForm(hex, "A0 object MapHex { height = high; }"));
    EXPECT_EQ(hex.height, 4);
    EXPECT_FALSE(vx::test::restoreOwnForm(hex, "A0 object MapHex { height = }"));
    EXPECT_EQ(hex.height, 4);
    // An unknown key is skipped; a text without "tile" leaves the name empty.
    MapHex plain;
    ASSERT_TRUE(vx::test::restoreOwnForm(plain, "A0 object MapHex { colour = \"red\"; height = 2; }"));
    EXPECT_EQ(plain.tile, "");
    EXPECT_EQ(plain.height, 2);
}

TEST(HexTileTest, OwnFormWritesTerrainLettersAndReadsBack)
{
    using T = TerrainType;
    HexTile tile;
    tile.node = "ridge";
    tile.group = "hills";
    tile.terrain = {T::Open, T::Open, T::Barrier, T::Barrier, T::Road, T::Water};
    tile.blocksLos = true;
    const std::string text = vx::test::ownFormText(tile);
    EXPECT_EQ(text, "A0\nobject HexTile\n{\n\tnode = \"ridge\";\n\tgroup = \"hills\";\n\tterrain = \"OOBBRW\";"
                    "\n\tblocksLos = true;\n}");
    HexTile back;
    ASSERT_TRUE(vx::test::restoreOwnForm(back, text));
    EXPECT_EQ(back.node, "ridge");
    EXPECT_EQ(back.group, "hills");
    EXPECT_EQ(back.terrain, tile.terrain);
    EXPECT_TRUE(back.blocksLos);
}

TEST(HexTileTest, OwnFormFailsOnABadTerrainString)
{
    using T = TerrainType;
    vx::test::PlatformGuard guard;
    guard.debugOutput().clear();
    HexTile tile;
    EXPECT_FALSE(vx::test::restoreOwnForm(tile, "A0 object HexTile { node = a; terrain = \"WWXOOO\"; blocksLos = true; }"));
    EXPECT_EQ(tile.node, "a");
    EXPECT_EQ(tile.terrain, (vx::EdgeTerrain{T::Water, T::Water, T::Open, T::Open, T::Open, T::Open}));
    EXPECT_FALSE(tile.blocksLos);
    EXPECT_EQ(guard.debugOutput().text(), "invalid terrain string: WWXOOO\n");
}
