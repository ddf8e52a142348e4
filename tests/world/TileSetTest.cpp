/*
 * Checks tile lookup and the two text forms of tiles and tile sets. The own form is written by
 * documentOf and read through restoreKey; the bound form is written and read by the object binder.
 * For a single plain tile both forms give the same text, but for a set they label the array
 * entries differently, so each document must go back through its matching reader. They also differ
 * on bad terrain: the own form stops and reports failure, while the bound form carries on with
 * what was parsed.
 */
#include "world/TileSet.h"

#include "brask/io/PersistableFactory.h"
#include "support/PlatformGuard.h"
#include "world/TextForms.h"

#include <gtest/gtest.h>

using vx::EdgeTerrain;
using vx::HexTile;
using vx::TerrainType;
using vx::TileSet;
using vx::test::boundDocumentOf;
using vx::test::documentOf;
using vx::test::restoreBoundForm;
using vx::test::restoreOwnForm;
using T = TerrainType;

namespace {

// Starts with two equal pairs and ends with two different edges, so a reversed or shifted order
// shows up. As text it is "OOBBRW".
const EdgeTerrain ridge{T::Open, T::Open, T::Barrier, T::Barrier, T::Road, T::Water};

// Holds two tiles named "hill" that differ in group, terrain and blocksLos, so a lookup by name
// reveals which one it took.
TileSet desert()
{
    TileSet set;
    set.visual = "tiles/desert";
    set.tiles.emplace_back("hill", "a", EdgeTerrain{T::Road, T::Open, T::Open, T::Open, T::Open, T::Water}, true);
    set.tiles.emplace_back("flat", "b", EdgeTerrain{}, false);
    set.tiles.emplace_back("hill", "c", ridge, false);
    return set;
}

void expectSameTiles(const TileSet& a, const TileSet& b)
{
    EXPECT_EQ(a.visual, b.visual);
    // A size mismatch ends this helper before the loop could index past the shorter list. It does
    // not end the calling test.
    ASSERT_EQ(a.tiles.size(), b.tiles.size());
    for (size_t i = 0; i < a.tiles.size(); ++i) {
        EXPECT_EQ(a.tiles[i].node, b.tiles[i].node) << i;
        EXPECT_EQ(a.tiles[i].group, b.tiles[i].group) << i;
        EXPECT_EQ(a.tiles[i].terrain, b.tiles[i].terrain) << i;
        EXPECT_EQ(a.tiles[i].blocksLos, b.tiles[i].blocksLos) << i;
    }
}

} // namespace

TEST(TileSetTest, LooksUpTheFirstTileOfAName)
{
    const TileSet set = desert();
    HexTile tile;
    ASSERT_TRUE(set.findTile("hill", tile));
    EXPECT_EQ(tile.group, "a");
    EXPECT_TRUE(tile.blocksLos);
    // The name is matched with its case, and a failed lookup leaves the tile found before in
    // place, hence group "a" again.
    EXPECT_FALSE(set.findTile("Hill", tile));
    EXPECT_EQ(tile.group, "a");

    TerrainType type = T::Impassable;
    // Edges are numbered 0 to 5 in the order of the terrain string. The first "hill" has Road at 0
    // and Water at 5, whereas the later one has Open at 0.
    ASSERT_TRUE(set.edgeTerrain("hill", 0, type));
    EXPECT_EQ(type, T::Road);
    ASSERT_TRUE(set.edgeTerrain("hill", 5, type));
    EXPECT_EQ(type, T::Water);
    ASSERT_TRUE(set.edgeTerrain("flat", 3, type));
    EXPECT_EQ(type, T::Open); // a tile without terrain is open all round
    // Set to a value that none of the tiles uses, so the check after the three failed lookups
    // proves that neither an unknown name nor an edge outside 0 to 5 writes to it.
    type = T::Impassable;
    EXPECT_FALSE(set.edgeTerrain("mountain", 0, type));
    EXPECT_FALSE(set.edgeTerrain("hill", 6, type));
    EXPECT_FALSE(set.edgeTerrain("hill", -1, type));
    EXPECT_EQ(type, T::Impassable);
}

TEST(TileSetTest, HexTileInBothForms)
{
    HexTile tile("ridge", "hills", ridge, true);
    const std::string own = documentOf(tile);
    EXPECT_EQ(own, "A0\nobject HexTile\n{\n\tnode = \"ridge\";\n\tgroup = \"hills\";\n\tterrain = \"OOBBRW\";"
                   "\n\tblocksLos = true;\n}");
    EXPECT_EQ(boundDocumentOf(tile), own);
    // Since both writers gave the same text, one document can feed both readers.
    for (bool bound : {false, true}) {
        HexTile back;
        ASSERT_TRUE(bound ? restoreBoundForm(back, own) : restoreOwnForm(back, own));
        EXPECT_EQ(back.node, "ridge");
        EXPECT_EQ(back.group, "hills");
        EXPECT_EQ(back.terrain, ridge);
        EXPECT_TRUE(back.blocksLos);
    }
}

TEST(TileSetTest, BadTerrainFailsOnlyTheOwnForm)
{
    const std::string text = "A0 object HexTile { node = a; terrain = \"WWXOOO\"; blocksLos = true; }";
    const EdgeTerrain partly{T::Water, T::Water, T::Open, T::Open, T::Open, T::Open};
    for (bool bound : {false, true}) {
        vx::test::PlatformGuard guard;
        guard.debugOutput().clear();
        HexTile tile;
        // The expected result is the loop variable itself: reading the bad terrain succeeds in the
        // bound form and fails in the own form.
        EXPECT_EQ(bound ? restoreBoundForm(tile, text) : restoreOwnForm(tile, text), bound);
        EXPECT_EQ(tile.node, "a");
        // The two W letters were stored before the X stopped the parse. The other four edges keep
        // the default Open of a new tile.
        EXPECT_EQ(tile.terrain, partly);
        // The blocksLos key comes after terrain in the document. The own form has stopped by then
        // and leaves it false, while the bound form goes on and reads true.
        EXPECT_EQ(tile.blocksLos, bound);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Further trace text may follow the first line.
        EXPECT_EQ(guard.debugOutput().text().rfind("invalid terrain string: WWXOOO\n", 0), 0u)
            << guard.debugOutput().text();
    }
}

TEST(TileSetTest, BothFormsReadBack)
{
    TileSet set = desert();
    const std::string own = documentOf(set);
    // In the own form each entry carries the key "tile = ", while the bound form below puts the
    // object straight into the array. This is the difference that keeps the two set documents from
    // being interchangeable.
    EXPECT_EQ(own.rfind("A0\nobject TileSet\n{\n\tvisual = \"tiles/desert\";\n\ttiles = array\n\t{\n\t\ttile = "
                                 "object HexTile\n\t\t{\n\t\t\tnode = \"hill\";", 0), 0u) << own;
    const std::string bound = boundDocumentOf(set);
    EXPECT_EQ(bound.rfind("A0\nobject TileSet\n{\n\tvisual = \"tiles/desert\";\n\ttiles = array\n\t{\n\t\tobject HexTile"
                           "\n\t\t{", 0), 0u) << bound;
    EXPECT_NE(own, bound);

    TileSet fromOwn;
    ASSERT_TRUE(restoreOwnForm(fromOwn, own));
    expectSameTiles(fromOwn, set);
    TileSet fromBound;
    ASSERT_TRUE(restoreBoundForm(fromBound, bound));
    expectSameTiles(fromBound, set);

    // The defined tile edges are written even for a tile that is itself a defined object.
    HexTile named("hill", "a", ridge, true);
    named.setDefinedName("tiles/hill");
    // Once the tile has a defined name, node, group and blocksLos are left out, even though
    // blocksLos is true here. The terrain remains as the only field in the block.
    EXPECT_EQ(boundDocumentOf(named), "A0\ndefined tiles/hill\n{\n\tterrain = \"OOBBRW\";\n}");
}

TEST(TileSetTest, EmptyTileSetInBothForms)
{
    TileSet empty;
    // An empty list drops the tiles key altogether, whereas an empty visual is still written.
    EXPECT_EQ(boundDocumentOf(empty), "A0\nobject TileSet\n{\n\tvisual = \"\";\n}");
    // Starts from a filled set, so the read has to clear the old tiles and the visual, not just
    // add to them.
    TileSet back = desert();
    ASSERT_TRUE(restoreOwnForm(back, documentOf(empty)));
    EXPECT_TRUE(back.tiles.empty());
    EXPECT_EQ(back.visual, "");
}

TEST(TileSetTest, BadTileFailsTheOwnFormButStaysInTheBoundForm)
{
    const std::string own = "A0 object TileSet { visual = v; tiles = array {"
                            " tile = object HexTile { node = good; terrain = \"RRRRRR\"; }"
                            " tile = object HexTile { node = bad; terrain = \"WWXOOO\"; } } }";
    const std::string bound = "A0 object TileSet { visual = v; tiles = array {"
                              " object HexTile { node = good; terrain = \"RRRRRR\"; }"
                              " object HexTile { node = bad; terrain = \"WWXOOO\"; } } }";
    vx::test::PlatformGuard guard;
    TileSet fromOwn;
    EXPECT_FALSE(restoreOwnForm(fromOwn, own));
    // The good tile was appended before the bad one failed, so a failed own-form read leaves a
    // partial set behind. The bad tile itself is not added.
    ASSERT_EQ(fromOwn.tiles.size(), 1u);
    EXPECT_EQ(fromOwn.tiles[0].node, "good");

    TileSet fromBound;
    ASSERT_TRUE(restoreBoundForm(fromBound, bound));
    ASSERT_EQ(fromBound.tiles.size(), 2u);
    EXPECT_EQ(fromBound.tiles[1].node, "bad");
    // The bad tile stays with its two parsed Water edges and the default Open on the rest.
    EXPECT_EQ(fromBound.tiles[1].terrain, (EdgeTerrain{T::Water, T::Water, T::Open, T::Open, T::Open, T::Open}));
}

TEST(TileSetTest, OwnFormErrors)
{
    struct Case {
        const char* name;
        const char* text;
        const char* firstTrace;
    };
    // The three cases fail at different depths: at the start of the array, at an entry's key, and
    // at the class of an entry's object. The expected text is looked for anywhere in the trace.
    const Case cases[] = {
        {"tiles not an array", "A0 object TileSet { tiles = \"none\"; }", "error reading array start"},
        {"other key in the array", "A0 object TileSet { tiles = array { tyle = object HexTile; } }",
         "error reading data on key tiles"},
        {"tile of another class", "A0 object TileSet { tiles = array { tile = object MapHex { } } }",
         "incorrect label MapHex expecting HexTile"},
    };
    for (const Case& c : cases) {
        vx::test::PlatformGuard guard;
        guard.debugOutput().clear();
        // The set starts with three tiles, and the check below expects none, so a read that fails
        // still discards the earlier contents.
        TileSet set = desert();
        EXPECT_FALSE(restoreOwnForm(set, c.text)) << c.name;
        EXPECT_TRUE(set.tiles.empty()) << c.name;
        EXPECT_EQ(guard.debugOutput().text().find(c.firstTrace) != std::string::npos, true)
            << c.name << ": " << guard.debugOutput().text();
    }
}

TEST(TileSetTest, DefinedTileSetWritesOnlyItsName)
{
    TileSet set = desert();
    set.setDefinedName("tilesets/desert");
    EXPECT_EQ(documentOf(set), "A0\ndefined tilesets/desert;");
}
