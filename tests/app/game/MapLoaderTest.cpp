#include "app/game/MapLoader.h"

#include "brask/Base64.h"
#include "brask/Camera.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/GraphicsTestDevice.h"
#include "support/BundledData.h"
#include "support/MathNear.h"
#include "tessera/ConductorTesting.h"
#include "tessera/rpcs/ReplyDocuments.h"
#include "world/HexMap.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// A map of width x height grass hexes on the tile-set visual.
std::string mapText(const std::string& visual, int width, int height)
{
    std::string text = "A0\nobject HexMap\n{\nname = \"Field\";\n"
                       "tileSet = object TileSet { visual = \"" +
        visual + "\"; tiles = array { object HexTile { node = \"grass\"; terrain = \"OOOOOO\"; } } }\n"
                 "hexes = _dictionary {\n";
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            text += "object HexCoord { hex = vec2i(" + std::to_string(x) + ", " + std::to_string(y) +
                "); } = object MapHex { tile = \"grass\"; }\n";
    return text + "}\n}\n";
}

const std::string temperate = "tiles/temperate";

// The test game server's map service: a text per map id, or a fault.
class MapService {
public:
    void setText(int mapId, std::string text)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        texts_[mapId] = std::move(text);
    }
    void answer(GameSession& session, const GameRequest& request)
    {
        using namespace vx::test::wire;
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = texts_.find(request.value);
        if (request.method != "GetMap" || found == texts_.end()) {
            session.fault(request.reqid, 44, "no map " + std::to_string(request.value));
            return;
        }
        std::string encoded = base64Encode(found->second);
        session.respondBody(request.reqid, response(st({{"data", bytes(encoded)}})));
    }

private:
    std::mutex mutex_;
    std::map<int, std::string> texts_;
};

// The bundled data (for the tile-set visual), a headless device, the game camera, an empty world
// and a client connected to the test game server.
class MapLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok());
        ASSERT_TRUE(graphics.start());
        World::instance()->clear();
        currentCamera = std::make_shared<Camera>();
        setCurrentMap(nullptr);
        GameLogger::instance()->setSink(nullptr);

        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        options.onRequest = [this](GameSession& session, const GameRequest& request) { maps.answer(session, request); };
        server = std::make_unique<TestGameServer>(std::move(options));
        conductor = std::make_shared<SocketConductor>("localhost", server->port(),
                                                      TlsSettings{ServerCertificates::shared().caFile});
        ASSERT_TRUE(connectByUpdates(*conductor));
        loader = std::make_unique<MapLoader>(conductor);
    }
    void TearDown() override
    {
        // The terrain refers to the camera: it goes first.
        World::instance()->clear();
        currentCamera.reset();
        setCurrentMap(nullptr);
        if (conductor)
            conductor->close();
        if (server)
            server->stop();
    }

    std::shared_ptr<HexTerrain> terrain() const { return std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain); }
    bool traced(const std::string& line) { return graphics.trace().find(line) != std::string::npos; }
    void clearTrace() { graphics.guard.debugOutput().clear(); }
    std::vector<int> mapsAskedFor() const
    {
        std::vector<int> ids;
        for (const GameRequest& request : server->requests()) {
            EXPECT_EQ(request.method, "GetMap");
            ids.push_back(request.value);
        }
        return ids;
    }

    GraphicsTestDevice graphics;
    SharedClock& clock = SharedClock::install();
    BundledData data;
    MapService maps;
    std::unique_ptr<TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;
    std::unique_ptr<MapLoader> loader;
};

} // namespace

TEST_F(MapLoaderTest, AFetchedMapIsAskedForOnceAndThenComesFromTheCache)
{
    maps.setText(5101, mapText(temperate, 3, 2));
    ASSERT_TRUE(loader->loadMapById(5101)) << graphics.trace();
    EXPECT_EQ(mapsAskedFor(), std::vector<int>{5101});
    const std::shared_ptr<HexMap> fetched = currentMap();
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->name, "Field");
    EXPECT_EQ(fetched->hexes.size(), 6u);
    EXPECT_TRUE(MapCache::instance()->contains(5101));
    const std::shared_ptr<HexTerrain> built = terrain();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->pieces.size(), 6u);

    // Again: no call, and the terrain of that map stays.
    clearTrace();
    ASSERT_TRUE(loader->loadMapById(5101));
    EXPECT_TRUE(traced("map 5101 loaded from cache"));
    EXPECT_TRUE(traced("terrain current"));
    EXPECT_EQ(currentMap(), fetched);
    EXPECT_EQ(terrain(), built);

    // Leaving the game empties the world: the cached map gets a terrain of its own again.
    World::instance()->clear();
    clearTrace();
    ASSERT_TRUE(loader->loadMapById(5101));
    EXPECT_TRUE(traced("map 5101 loaded from cache"));
    EXPECT_FALSE(traced("terrain current"));
    ASSERT_NE(terrain(), nullptr);
    EXPECT_NE(terrain(), built);
    EXPECT_EQ(terrain()->pieces.size(), 6u);
    EXPECT_EQ(mapsAskedFor(), std::vector<int>{5101});
}

// A terrain is kept only for the map it was built from: a game joined while another is open gets
// the terrain of its own map.
TEST_F(MapLoaderTest, TheWorldsTerrainIsKeptOnlyForItsOwnMap)
{
    maps.setText(5201, mapText(temperate, 2, 2));
    maps.setText(5202, mapText(temperate, 4, 3));
    ASSERT_TRUE(loader->loadMapById(5201));
    const std::shared_ptr<HexTerrain> first = terrain();
    ASSERT_TRUE(loader->loadMapById(5202));
    ASSERT_NE(terrain(), first);
    EXPECT_EQ(terrain()->pieces.size(), 12u);

    // Back to the first map, from the cache: the world shows the second map, so a new terrain.
    clearTrace();
    ASSERT_TRUE(loader->loadMapById(5201));
    EXPECT_TRUE(traced("map 5201 loaded from cache"));
    EXPECT_FALSE(traced("terrain current"));
    EXPECT_EQ(terrain()->pieces.size(), 4u);
    EXPECT_TRUE(loader->terrainShowsCurrentMap());

    // Map files follow the same rule.
    ASSERT_TRUE(loader->loadMapFile("duel")) << graphics.trace();
    const std::shared_ptr<HexTerrain> duel = terrain();
    EXPECT_EQ(duel->pieces.size(), currentMap()->hexes.size());
    clearTrace();
    ASSERT_TRUE(loader->loadMapFile("duel"));
    EXPECT_TRUE(traced("map is current - load aborted"));
    EXPECT_EQ(terrain(), duel);
    ASSERT_TRUE(loader->loadMapFile("crossroads"));
    EXPECT_NE(terrain(), duel);
    EXPECT_EQ(terrain()->pieces.size(), currentMap()->hexes.size());
    // The current map again after the world was emptied: its terrain is built again.
    World::instance()->clear();
    ASSERT_TRUE(loader->loadMapFile("crossroads"));
    ASSERT_NE(terrain(), nullptr);
    EXPECT_EQ(mapsAskedFor(), (std::vector<int>{5201, 5202}));
}

TEST_F(MapLoaderTest, MapsThatCannotBeFetchedOrShownAreNotCached)
{
    struct Case {
        const char* name;
        int mapId;
        std::string text; // empty: the server has no such map
        std::string line;
    };
    const std::vector<Case> cases = {
        {"server fault", 5301, "", "error getting map[44]: no map 5301"},
        {"not a document", 5302, "garbage", "failed loading map 5302"},
        {"not a map", 5303, "A0\nobject TileSet\n{\n}\n", "failed loading map 5303"},
        {"cut short", 5304, mapText(temperate, 2, 2).substr(0, 150), "failed loading map 5304"},
        {"visual missing", 5305, mapText("tiles/nowhere", 2, 2), "unable to load terrain visual tiles/nowhere"},
        // The visual's name comes with the map: it must stay a plain name.
        {"visual outside the data", 5306, mapText("../../meshes/tiles/temperate", 2, 2),
         "unable to load terrain visual ../../meshes/tiles/temperate"},
        {"no visual", 5307, mapText("", 2, 2), "unable to load terrain visual "},
    };
    maps.setText(5300, mapText(temperate, 2, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another map is shown when the load fails: its terrain stays, the map goes.
        ASSERT_TRUE(loader->loadMapById(5300));
        const std::shared_ptr<HexTerrain> shown = terrain();
        if (!c.text.empty())
            maps.setText(c.mapId, c.text);
        clearTrace();
        EXPECT_FALSE(loader->loadMapById(c.mapId));
        EXPECT_TRUE(traced(c.line)) << graphics.trace();
        EXPECT_FALSE(MapCache::instance()->contains(static_cast<uint32_t>(c.mapId)));
        EXPECT_EQ(terrain(), shown);
        EXPECT_FALSE(loader->terrainShowsCurrentMap());

        // Not cached: the next load asks the server again.
        const size_t asked = server->requestCount();
        EXPECT_FALSE(loader->loadMapById(c.mapId));
        EXPECT_EQ(server->requestCount(), asked + 1);
    }
}

TEST_F(MapLoaderTest, WithoutAConnectionAFetchFailsAtOnce)
{
    maps.setText(5401, mapText(temperate, 2, 2));
    conductor->close();
    EXPECT_FALSE(loader->loadMapById(5401));
    EXPECT_TRUE(traced("connection error"));
    EXPECT_FALSE(MapCache::instance()->contains(5401));

    MapLoader unconnected(nullptr);
    clearTrace();
    EXPECT_FALSE(unconnected.loadMapById(5401));
    EXPECT_TRUE(traced("connection error"));
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_EQ(clock.seconds(), 1) << "no time-out was waited for";
}

// The camera stays over the map: x over the terrain's box, height 30 to 120, z from 70 in front
// of the box to 50 short of its far edge; and at every height the ground under the screen's
// middle stays on the map.
TEST_F(MapLoaderTest, TheTerrainBoundsTheGameCamera)
{
    maps.setText(5501, mapText(temperate, 5, 4));
    ASSERT_TRUE(loader->loadMapById(5501));
    Vector3 low;
    Vector3 high;
    terrain()->bounds(low, high);
    // The box of 5 x 4 hexes of size 10 is larger than a hex in both directions.
    EXPECT_GT(high.x - low.x, 40.0f);
    EXPECT_GT(high.z - low.z, 30.0f);

    Camera& camera = *currentCamera;
    EXPECT_TRUE(near(camera.minPosition(), Vector3{low.x, 30.0f, low.z - 70.0f}));
    EXPECT_TRUE(near(camera.maxPosition(), Vector3{high.x, 120.0f, high.z - 50.0f}));
    EXPECT_EQ(terrain()->camera, &camera);

    // Looking down as the game's camera does.
    camera.angles = {0.0f, 0.8f, 0.0f};
    camera.rebuildView();
    // Where the middle of the screen meets the ground.
    const auto groundInView = [&] {
        const Vector3 p = camera.position();
        const Vector3 look = Matrix43::invert(camera.view()).row(2);
        return p + look * (p.y / -look.y);
    };
    const float middleZ = (low.z - 70.0f + high.z - 50.0f) / 2.0f;
    struct Case {
        Vector3 asked;
        float height;
    };
    const std::vector<Case> cases = {
        {{low.x - 100.0f, 0.0f, low.z - 500.0f}, 30.0f},
        {{high.x + 100.0f, 500.0f, high.z + 500.0f}, 120.0f},
        {{low.x - 100.0f, 120.0f, low.z - 500.0f}, 120.0f},
        {{high.x + 100.0f, 30.0f, high.z + 500.0f}, 30.0f},
    };
    for (const Case& c : cases) {
        camera.setPosition(c.asked);
        const Vector3 ground = groundInView();
        EXPECT_NEAR(camera.position().y, c.height, 0.01f);
        EXPECT_TRUE(ground.x >= low.x - 0.01f && ground.x <= high.x + 0.01f && ground.z >= low.z - 0.01f &&
                    ground.z <= high.z + 0.01f)
            << "asked " << c.asked.x << ", " << c.asked.y << ", " << c.asked.z << ": the middle on " << ground.x
            << ", " << ground.z;
    }
    // A place inside both rules is kept as asked: over the middle of the map, looking at it.
    const float middleX = (low.x + high.x) / 2.0f;
    camera.setPosition({middleX, 60.0f, middleZ});
    EXPECT_TRUE(near(camera.position(), Vector3{middleX, 60.0f, middleZ}));

    // A smaller map narrows the bounds again.
    maps.setText(5502, mapText(temperate, 1, 1));
    ASSERT_TRUE(loader->loadMapById(5502));
    terrain()->bounds(low, high);
    EXPECT_TRUE(near(camera.maxPosition(), Vector3{high.x, 120.0f, high.z - 50.0f}));
    EXPECT_TRUE(near(camera.minPosition(), Vector3{low.x, 30.0f, low.z - 70.0f}));
}

TEST_F(MapLoaderTest, MapFilesThatCannotBeLoadedBuildNoTerrain)
{
    EXPECT_FALSE(loader->loadMapFile("nowhere"));
    EXPECT_TRUE(traced("map not found"));
    EXPECT_EQ(World::instance()->terrain, nullptr);
    EXPECT_TRUE(currentMap()->hexes.empty());
    EXPECT_EQ(server->requestCount(), 0u);
}
