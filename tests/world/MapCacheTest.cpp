#include "brask/io/ArchiveManager.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/MapCache.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// Keeps the game log's lines.
class LogLines : public vx::GameLogSink {
public:
    void append(const std::string& line, int) override { lines.push_back(line); }
    void clear() override { lines.clear(); }
    std::vector<std::string> lines;
};

// A data folder holding maps/small.bp2 as the data root, and no current map, for one test.
class MapCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.write("maps/small.bp2", smallMap);
        oldRoot = vx::ArchiveManager::instance()->dataRoot();
        vx::ArchiveManager::instance()->setDataRoot(data.path().string());
        vx::setCurrentMap(nullptr);
        vx::GameLogger::instance()->setSink(gameLog);
    }
    void TearDown() override
    {
        vx::ArchiveManager::instance()->setDataRoot(oldRoot);
        vx::setCurrentMap(nullptr);
        vx::GameLogger::instance()->setSink(nullptr);
    }

    bool traced(const std::string& line) { return guard.debugOutput().text().find(line) != std::string::npos; }

    vx::test::PlatformGuard guard;
    vx::test::TempDir data;
    std::string oldRoot;
    std::shared_ptr<LogLines> gameLog = std::make_shared<LogLines>();
};

} // namespace

TEST_F(MapCacheTest, LoadingAMapFileMakesItCurrentOnce)
{
    ASSERT_TRUE(vx::loadMapFile("small")) << guard.debugOutput().text();
    const std::shared_ptr<vx::HexMap> loaded = vx::currentMap();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->fileName, "small");
    EXPECT_EQ(loaded->hexes.size(), 2u);

    // The second load reads nothing: the file may even be gone.
    std::filesystem::remove(data.file("maps/small.bp2"));
    EXPECT_TRUE(vx::loadMapFile("small"));
    EXPECT_EQ(vx::currentMap(), loaded);
    EXPECT_TRUE(traced("map is current - load aborted"));
    EXPECT_TRUE(gameLog->lines.empty());
}

// A map that cannot be had leaves an empty map current, never the old one, and tells the player.
TEST_F(MapCacheTest, MapsThatCannotBeLoadedAreToldInTheTraceAndTheGameLog)
{
    data.write("maps/broken.bp2", smallMap.substr(0, 120));
    data.write("maps/notamap.bp2", "A0\nobject TileSet\n{\n}\n");
    // A document that only names a definition holding a map is not a map of its own.
    data.write("definitions/storedmap.bp2", smallMap);
    data.write("maps/bydefinition.bp2", "A0\ndefined storedmap\n{\n}\n");
    struct Case {
        std::string name;
        std::string gameLog; // the player's line
        std::string trace;
    };
    // The empty map left behind has no name, and an empty name must not take it for loaded.
    const std::vector<Case> cases = {
        {"missing", "map file not found missing", "map not found"},
        {"../small", "map file not found ../small", "map not found"},
        {"maps/small", "map file not found maps/small", "map not found"},
        {"", "map file not found ", "map not found"},
        {"", "map file not found ", "map not found"},
        {"broken", "failed loading map broken", "failed loading map broken"},
        {"notamap", "failed loading map notamap", "failed loading map notamap"},
        {"bydefinition", "failed loading map bydefinition", "failed loading map bydefinition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(vx::loadMapFile("small"));
        const std::shared_ptr<vx::HexMap> loaded = vx::currentMap();
        guard.debugOutput().clear();
        gameLog->lines.clear();
        EXPECT_FALSE(vx::loadMapFile(c.name));
        ASSERT_NE(vx::currentMap(), nullptr);
        EXPECT_NE(vx::currentMap(), loaded);
        EXPECT_TRUE(vx::currentMap()->hexes.empty());
        EXPECT_EQ(gameLog->lines, std::vector<std::string>{c.gameLog});
        EXPECT_TRUE(traced(c.trace)) << guard.debugOutput().text();
    }
}

// Only the map named on the command line may be a file outside the archive; a name from a game
// state or a launch URL never is, whatever files lie about.
TEST_F(MapCacheTest, OnlyTheCommandLinesMapMayBeALooseFile)
{
    vx::test::TempDir elsewhere;
    const std::string path = elsewhere.write("mine.bp2", smallMap);
    const std::string garbage = elsewhere.write("garbage.bp2", "not a document");

    EXPECT_FALSE(vx::loadMapFile(path));
    EXPECT_EQ(gameLog->lines, std::vector<std::string>{"map file not found " + path});
    EXPECT_TRUE(vx::currentMap()->hexes.empty());

    ASSERT_TRUE(vx::loadMapFile(path, vx::MapFileSource::CommandLine)) << guard.debugOutput().text();
    EXPECT_EQ(vx::currentMap()->fileName, path);
    EXPECT_EQ(vx::currentMap()->hexes.size(), 2u);
    EXPECT_TRUE(vx::loadMapFile(path, vx::MapFileSource::CommandLine));
    EXPECT_TRUE(traced("map is current - load aborted"));

    // A plain name still comes from the archive first.
    ASSERT_TRUE(vx::loadMapFile("small", vx::MapFileSource::CommandLine));
    EXPECT_EQ(vx::currentMap()->fileName, "small");

    gameLog->lines.clear();
    EXPECT_FALSE(vx::loadMapFile(elsewhere.file("none.bp2"), vx::MapFileSource::CommandLine));
    EXPECT_FALSE(vx::loadMapFile(garbage, vx::MapFileSource::CommandLine));
    EXPECT_EQ(gameLog->lines, (std::vector<std::string>{"map file not found " + elsewhere.file("none.bp2"),
                                                        "failed loading map " + garbage}));
    EXPECT_TRUE(vx::currentMap()->hexes.empty());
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
