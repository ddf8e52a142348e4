/*
 * Checks the conversions between terrain types, their names and the six-letter strings that
 * describe a tile's edges. Unknown values still produce text, while parsing is strict about case,
 * letters and length. A parser that fails can leave its target partly written, so callers must
 * look at the result before using the terrain.
 */
#include "world/TerrainType.h"

#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::EdgeTerrain;
using vx::TerrainType;

TEST(TerrainTypeTest, NamesAndLetters)
{
    EXPECT_EQ(vx::terrainTypeName(TerrainType::Road), "road");
    EXPECT_EQ(vx::terrainTypeName(TerrainType::Impassable), "impassable");
    EXPECT_EQ(vx::terrainTypeName(TerrainType{7}), "unknown");
    EXPECT_EQ(vx::terrainTypeName(TerrainType{-1}), "unknown");

    TerrainType type = TerrainType::Water;
    // Parsing is case-sensitive, and "unknown" is an output for bad values, not a name that can be
    // read back. Both failures leave the target at Water.
    EXPECT_FALSE(vx::parseTerrainType("Road", type));
    EXPECT_FALSE(vx::parseTerrainType("unknown", type));
    EXPECT_EQ(type, TerrainType::Water);
    for (int v = 0; v <= 6; ++v) {
        ASSERT_TRUE(vx::parseTerrainType(vx::terrainTypeName(TerrainType{v}), type));
        EXPECT_EQ(type, TerrainType{v});
    }

    using T = TerrainType;
    EXPECT_EQ(vx::terrainString({T::Open, T::Crater, T::Barrier, T::Road, T::Highway, T::Water}), "OCBRHW");
    EXPECT_EQ(vx::terrainString({T::Impassable, T{9}, T::Open, T{-3}, T::Open, T::Open}), "I?O?OO");
}

TEST(TerrainTypeTest, ParseTerrainStringKeepsWhatWasGoodAndTracesTheRest)
{
    using T = TerrainType;
    // Water on all edges makes it visible which ones a failed parse has overwritten.
    const EdgeTerrain before{T::Water, T::Water, T::Water, T::Water, T::Water, T::Water};
    struct Case {
        const char* text;
        bool ok;
        EdgeTerrain after;
    };
    // A wrong length is refused before an edge is written. With six letters, parsing goes from
    // left to right and stops at the first bad one: "OOXOOO" sets two edges to Open and leaves
    // four at Water. The '?' that terrainString writes for an unknown type is not accepted back.
    const Case cases[] = {
        {"OOBBRW", true, {T::Open, T::Open, T::Barrier, T::Barrier, T::Road, T::Water}},
        {"ICHRWO", true, {T::Impassable, T::Crater, T::Highway, T::Road, T::Water, T::Open}},
        {"oOOOOO", false, before},
        {"OOXOOO", false, {T::Open, T::Open, T::Water, T::Water, T::Water, T::Water}},
        {"OOOOO", false, before},
        {"OOOOOOO", false, before},
        {"", false, before},
        {"OOOO?O", false, {T::Open, T::Open, T::Open, T::Open, T::Water, T::Water}},
    };
    for (const Case& c : cases) {
        vx::test::PlatformGuard guard;
        // Emptied before the parse so that the exact comparison below sees the text of this case
        // alone.
        guard.debugOutput().clear();
        EdgeTerrain terrain = before;
        EXPECT_EQ(vx::parseTerrainString(c.text, terrain), c.ok) << c.text;
        EXPECT_EQ(terrain, c.after) << c.text;
        const std::string trace = c.ok ? "" : "invalid terrain string: " + std::string(c.text) + "\n";
        EXPECT_EQ(guard.debugOutput().text(), trace);
    }
}
