#pragma once

#include "app/ServerTurnCalls.h"
#include "world/MapCache.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class DynamicObject;
class HexMap;
class TesseraConductor;
class World;

// The client's side of map loading: makes the map of a game state the current map, from a map
// file or fetched from the server by id (fetched maps are kept in the map cache), builds the hex
// terrain of a newly loaded map for the world and bounds the game camera to it.
//
// The world's terrain is kept only while it shows the map being loaded: a game joined while another
// is open must not be drawn on the old game's terrain.
class MapLoader {
public:
    // Camera bounds around a terrain's box: height, and how far the camera may stand in front of
    // the near edge and must stay short of the far edge.
    static constexpr float minCameraHeight = 30.0f;
    static constexpr float maxCameraHeight = 120.0f;
    static constexpr float nearEdgeMargin = 70.0f;
    static constexpr float farEdgeMargin = 50.0f;

    // Fetches go through the conductor with its waiting send; an empty conductor makes them fail at
    // once. The world is the game's unless a test gives its own.
    explicit MapLoader(std::shared_ptr<TesseraConductor> conductor, World* world = nullptr);

    // The map file made current (see vx::loadMapFile for its trace and game-log lines), then a
    // terrain for it unless the world's terrain already shows it. True when the map is current
    // and its terrain is in the world.
    bool loadMapFile(const std::string& name, MapFileSource source = MapFileSource::Archive);
    // The map of this id from the cache, else from the server (sent with wait). A fetched map is
    // cached only once its terrain could be built, so a map that cannot be shown is asked for
    // again next time. True when the map is current and its terrain is in the world.
    bool loadMapById(int32_t mapId);
    // Builds the terrain of the current map from its tile-set visual, bounds the game camera (when
    // there is one) to it and hands it to the world. False, the world left as it was, when the
    // visual cannot be had.
    bool createTerrain();

    // Whether the world's terrain is the one this loader built from the current map.
    bool terrainShowsCurrentMap() const;

private:
    // The terrain of the current map: the world's when it shows that map, else a new one.
    bool ensureTerrain();

    ServerTurnCalls calls_;
    World& world_;
    std::weak_ptr<DynamicObject> terrain_;
    std::weak_ptr<HexMap> terrainMap_;
};

} // namespace vx
