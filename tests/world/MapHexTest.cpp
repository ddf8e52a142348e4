#include "world/MapHex.h"

#include "support/PlatformGuard.h"
#include "world/TextForms.h"

#include <gtest/gtest.h>

using vx::MapHex;
using vx::test::boundDocumentOf;
using vx::test::documentOf;
using vx::test::restoreBoundForm;
using vx::test::restoreOwnForm;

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

TEST(MapHexTest, BothFormsKeepTileOrientationAndHeight)
{
    MapHex hex;
    hex.tile = "hill";
    hex.orientation = 2;
    hex.height = 3;
    hex.blocksLos = true;
    const std::string own = documentOf(hex);
    EXPECT_EQ(own, "A0\nobject MapHex\n{\n\ttile = \"hill\";\n\torientation = 2;\n\theight = 3;\n}");
    EXPECT_EQ(boundDocumentOf(hex), own);

    MapHex fromOwn;
    ASSERT_TRUE(restoreOwnForm(fromOwn, own));
    MapHex fromBound;
    ASSERT_TRUE(restoreBoundForm(fromBound, own));
    for (const MapHex* back : {&fromOwn, &fromBound}) {
        EXPECT_EQ(back->tile, "hill");
        EXPECT_EQ(back->orientation, 2);
        EXPECT_EQ(back->height, 3);
        EXPECT_FALSE(back->blocksLos);
    }

    hex.height = -1; // written as an unsigned value, read back to the same 32 bits
    ASSERT_TRUE(restoreOwnForm(fromOwn, documentOf(hex)));
    EXPECT_EQ(fromOwn.height, -1);
}

TEST(MapHexTest, OwnFormReadErrorsKeepTheField)
{
    vx::test::PlatformGuard guard;
    MapHex hex;
    hex.height = 4;
    EXPECT_FALSE(restoreOwnForm(hex, "A0 object MapHex { orientation = 1; height = \"3\"; }"));
    EXPECT_EQ(hex.orientation, 1);
    EXPECT_EQ(hex.height, 4);
    EXPECT_FALSE(restoreOwnForm(hex, "A0 object MapHex { height = }"));
    EXPECT_EQ(hex.height, 4);
    // A word that is no number is no read error and leaves the value, as the "%d" conversion does.
    ASSERT_TRUE(restoreOwnForm(hex, "A0 object MapHex { height = high; }"));
    EXPECT_EQ(hex.height, 4);
    // An unknown key is skipped; a text without "tile" leaves the name empty.
    MapHex plain;
    ASSERT_TRUE(restoreOwnForm(plain, "A0 object MapHex { colour = \"red\"; height = 2; }"));
    EXPECT_EQ(plain.tile, "");
    EXPECT_EQ(plain.height, 2);
}
