#include "brask/io/ArchiveManager.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/MapCache.h"

#include <gtest/gtest.h>

namespace {

// Two grass hexes and one mission unit entering on turn 2.
const std::string smallMap =
    "A0\nobject HexMap\n{\n"
    "tileSet = object TileSet { tiles = array { object HexTile { node = \"grass\"; terrain = \"OOOOOO\"; } } }\n"
    "hexes = _dictionary {\n"
    "object HexCoord { hex = vec2i(0, 0); } = object MapHex { tile = \"grass\"; }\n"
    "object HexCoord { hex = vec2i(1, 0); } = object MapHex { tile = \"grass\"; }\n"
    "}\n"
    "missionUnits = _dictionary { 2 = array { object Unit { id = 31; position = object HexCoord { hex = vec2i(1, 0); } } } }\n"
    "}\n";

// A data folder holding maps/small.bp2 as the data root, and no current map, for one test.
class MapCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.write("maps/small.bp2", smallMap);
        oldRoot = vx::ArchiveManager::instance()->dataRoot();
        vx::ArchiveManager::instance()->setDataRoot(data.path().string());
        vx::setCurrentMap(nullptr);
    }
    void TearDown() override
    {
        vx::ArchiveManager::instance()->setDataRoot(oldRoot);
        vx::setCurrentMap(nullptr);
    }

    vx::test::PlatformGuard guard;
    vx::test::TempDir data;
    std::string oldRoot;
};

} // namespace

TEST_F(MapCacheTest, LoadingAMapFileMakesItCurrentOnce)
{
    ASSERT_TRUE(vx::loadMapFile("small")) << guard.debugOutput().text();
    const std::shared_ptr<vx::HexMap> loaded = vx::currentMap();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->fileName, "small");
    EXPECT_EQ(loaded->hexes.size(), 2u);

    EXPECT_TRUE(vx::loadMapFile("small"));
    EXPECT_EQ(vx::currentMap(), loaded);
    EXPECT_NE(guard.debugOutput().text().find("map is current - load aborted"), std::string::npos);

    // A map that cannot be read leaves an empty map current, never the old one.
    // The empty map left behind has no name, and an empty name must not take it for loaded.
    for (const char* name : {"missing", "../small", "maps/small", "", ""}) {
        EXPECT_FALSE(vx::loadMapFile(name)) << name;
        ASSERT_NE(vx::currentMap(), nullptr);
        EXPECT_NE(vx::currentMap(), loaded);
        EXPECT_TRUE(vx::currentMap()->hexes.empty());
    }
    EXPECT_NE(guard.debugOutput().text().find("failed loading map missing"), std::string::npos);
}

TEST_F(MapCacheTest, TheCacheMakesKnownMapsCurrent)
{
    auto first = std::make_shared<vx::HexMap>();
    auto second = std::make_shared<vx::HexMap>();
    vx::MapCache cache;
    cache.store(7, first);
    cache.store(9, second);
    EXPECT_TRUE(cache.makeCurrent(9));
    EXPECT_EQ(vx::currentMap(), second);
    EXPECT_FALSE(cache.makeCurrent(8));
    EXPECT_EQ(vx::currentMap(), second);
    EXPECT_TRUE(cache.makeCurrent(7));
    EXPECT_EQ(vx::currentMap(), first);
}

// Units that a map holds were never given a display by a game state; they hold the null one, so
// the rules that report to displays without asking work on them too.
TEST_F(MapCacheTest, UnitsHeldByAMapHaveADisplay)
{
    ASSERT_TRUE(vx::loadMapFile("small"));
    const auto& units = vx::currentMap()->missionUnits.at(2);
    ASSERT_EQ(units.size(), 1u);
    const std::shared_ptr<vx::Unit> unit = units.front();
    ASSERT_NE(unit->getDisplay(), nullptr);

    vx::HexState state;
    state.units.push_back(unit);
    unit->applyDamage(1);
    unit->heal(1);
    unit->extendPath({{1, 1}}, *vx::currentMap());
    EXPECT_TRUE(state.attachDisplays());
    state.detachDisplays();
    state.showPaths(true);
    // Not a transport: nothing to unload, and it stays.
    int32_t passenger = 0;
    EXPECT_FALSE(state.unloadTransport(31, passenger));
    EXPECT_TRUE(state.removeUnit(31));
    EXPECT_TRUE(state.units.empty());
}
