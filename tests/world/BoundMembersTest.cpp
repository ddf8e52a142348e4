/*
 * Checks how the hex classes are stored inside another persistable class, and how tile sets load
 * from definition files. The sample class binds its fields under fixed keys, and the same binding
 * serves writing and reading. A tile set built in code is written out in full, while one restored
 * by name remembers that name and is written as a mere reference. Reading such a reference needs
 * the definition file to be reachable, so the second fixture sets the data root first.
 */
#include "world/HexRegion.h"
#include "world/MapHex.h"
#include "world/TileSet.h"

#include "brask/io/PersistableFactory.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "world/TextForms.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using T = vx::TerrainType;

// A bound class holding the hex classes the way a map does: an embedded region, a shared tile
// set and a dictionary of map hexes.
class MapSample : public vx::Persistable {
    VX_PERSISTABLE(MapSample)
public:
    // The order of the bind calls is the order of the keys in the document, so moving one changes
    // the expected text.
    template <vx::BinderOf<MapSample> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("region", &MapSample::region).bind("tileSet", &MapSample::tileSet).bind("hexes", &MapSample::hexes);
    }

    vx::HexRegion region;
    // The pointer may be null, and the object behind it decides whether its contents or only its
    // definition's name is written.
    std::shared_ptr<vx::TileSet> tileSet;
    std::map<vx::HexCoord, vx::MapHex> hexes;
};


VX_DEFINE_PERSISTABLE(MapSample)

} // namespace

TEST(BoundMembersTest, MembersOfABoundClassUseTheirBoundForm)
{
    vx::test::PlatformGuard guard;
    MapSample map;
    map.region.hexes = {{1, 2}};
    map.tileSet = std::make_shared<vx::TileSet>();
    map.tileSet->visual = "tiles/green";
    // The six edges become one letter each, in the same order: Water in third place gives
    // "OOWOOO".
    map.tileSet->tiles.emplace_back("wood", "", vx::EdgeTerrain{T::Open, T::Open, T::Water, T::Open, T::Open, T::Open},
                                    true);
    vx::MapHex hex;
    hex.tile = "wood";
    hex.orientation = 4;
    hex.height = 1;
    // The negative coordinate checks that the sign survives in the key, written as vec2i(3, -1).
    map.hexes[{3, -1}] = hex;

    const std::string text = vx::test::documentOf(map);
    // An empty group is still written, as "". In the dictionary each key is a whole object,
    // followed by an equals sign and its value.
    EXPECT_EQ(text, "A0\nobject MapSample\n{"
                    "\n\tregion = object HexRegion\n\t{\n\t\thexes = array\n\t\t{"
                    "\n\t\t\tobject HexCoord\n\t\t\t{\n\t\t\t\thex = vec2i(1, 2);\n\t\t\t}\n\t\t}\n\t}"
                    "\n\ttileSet = object TileSet\n\t{\n\t\tvisual = \"tiles/green\";\n\t\ttiles = array\n\t\t{"
                    "\n\t\t\tobject HexTile\n\t\t\t{\n\t\t\t\tnode = \"wood\";\n\t\t\t\tgroup = \"\";"
                    "\n\t\t\t\tterrain = \"OOWOOO\";\n\t\t\t\tblocksLos = true;\n\t\t\t}\n\t\t}\n\t}"
                    "\n\thexes = _dictionary\n\t{"
                    "\n\t\tobject HexCoord\n\t\t{\n\t\t\thex = vec2i(3, -1);\n\t\t} = object MapHex\n\t\t{\n\t\t\ttile = \"wood\";\n\t\t\torientation = 4;"
                    "\n\t\t\theight = 1;\n\t\t}\n\t}\n}");

    MapSample back;
    auto reader = vx::test::readerOf(text);
    ASSERT_TRUE(back.restoreFromReader(*reader)) << guard.debugOutput().text();
    EXPECT_EQ(back.region.hexes, map.region.hexes);
    // Nothing was set in the new sample, so reading has to create the tile set; the pointer is
    // tested before its fields are used.
    ASSERT_TRUE(back.tileSet);
    EXPECT_EQ(back.tileSet->visual, "tiles/green");
    ASSERT_EQ(back.tileSet->tiles.size(), 1u);
    EXPECT_EQ(back.tileSet->tiles[0].terrain, map.tileSet->tiles[0].terrain);
    EXPECT_TRUE(back.tileSet->tiles[0].blocksLos);
    ASSERT_EQ(back.hexes.size(), 1u);
    const auto& [at, read] = *back.hexes.begin();
    EXPECT_EQ(at, vx::HexCoord(3, -1));
    EXPECT_EQ(read.tile, "wood");
    EXPECT_EQ(read.orientation, 4);
    EXPECT_EQ(read.height, 1);
}

namespace {

// Tile set definitions as loose files: one in the own form (".bpf"), one in the bound form (".bp2").
class TileSetDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Definitions are sought below this root, so "tilesets/desert" leads to
        // data/definitions/tilesets/desert.bpf.
        vx::ArchiveManager::instance()->setDataRoot(dir.file("data"));
        // An empty archive leaves the loose files as the only source.
        vx::ArchiveManager::instance()->archive() = vx::BarArchive();
        // The own form puts a key before each tile, "tile =", while the bound form lists the
        // objects bare.
        dir.write("data/definitions/tilesets/desert.bpf",
                  "A0 object TileSet { visual = dunes; tiles = array {"
                  " tile = object HexTile { node = dune; terrain = \"CCCCCC\"; blocksLos = true; } } }");
        dir.write("data/definitions/tilesets/green.bp2",
                  "A0 object TileSet { visual = meadow; tiles = array { object HexTile { node = grass; } } }");
    }
    void TearDown() override { vx::ArchiveManager::instance()->setDataRoot("."); }

    vx::test::PlatformGuard guard;
    vx::test::TempDir dir;
};

} // namespace

TEST_F(TileSetDefinitionTest, DefinitionsReadInTheirFormAndWriteBackOnlyTheirName)
{
    auto* factory = vx::PersistableFactory::instance();
    std::shared_ptr<vx::TileSet> desert;
    // The name has no extension; the factory finds either form from it.
    ASSERT_TRUE(factory->restore("tilesets/desert", desert)) << guard.debugOutput().text();
    EXPECT_EQ(desert->visual, "dunes");
    ASSERT_EQ(desert->tiles.size(), 1u);
    // One letter stands for one edge here too, so index 3 of "CCCCCC" is a crater.
    EXPECT_EQ(desert->tiles[0].terrain[3], T::Crater);
    // None of the contents are written, so the tiles can be recovered only through the definition.
    EXPECT_EQ(vx::test::documentOf(*desert), "A0\ndefined tilesets/desert;");

    std::shared_ptr<vx::TileSet> green;
    ASSERT_TRUE(factory->restore("tilesets/green", green)) << guard.debugOutput().text();
    EXPECT_EQ(green->visual, "meadow");
    ASSERT_EQ(green->tiles.size(), 1u);
    EXPECT_EQ(green->tiles[0].node, "grass");

    // Under a map's key a tile set made from a definition is a reference, read back through it.
    MapSample map;
    // The name travels with the object, so the map needs no setting of its own to write a
    // reference.
    map.tileSet = desert;
    const std::string text = vx::test::documentOf(map);
    EXPECT_NE(text.find("\n\ttileSet = defined tilesets/desert;"), std::string::npos) << text;
    MapSample back;
    ASSERT_TRUE(back.restoreFromReader(*vx::test::readerOf(text))) << guard.debugOutput().text();
    ASSERT_TRUE(back.tileSet);
    EXPECT_EQ(back.tileSet->visual, "dunes");
    // The name is kept after reading through the reference, so the tile set is again known by its
    // definition.
    EXPECT_EQ(back.tileSet->getDefinedName(), "tilesets/desert");
}
