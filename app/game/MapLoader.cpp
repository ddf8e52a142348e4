/*
 * Makes a map current and sees that the world's terrain matches it. A file load or a server fetch
 * sets the current map, then the terrain is rebuilt unless the one in the world was built here
 * from that same map. That test relies on the weak pointers createTerrain stores as its last step,
 * so they must change together with the world's terrain.
 */
#include "app/game/MapLoader.h"

#include "brask/Camera.h"
#include "brask/Trace.h"
#include "brask/io/ResourceName.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "world/HexMap.h"

#include <utility>

namespace vx {

MapLoader::MapLoader(std::shared_ptr<TesseraConductor> conductor, World* world)
    : calls_(std::move(conductor)), world_(world ? *world : *World::instance())
{
}

bool MapLoader::loadMapFile(const std::string& name, MapFileSource source)
{
    return vx::loadMapFile(name, source) && ensureTerrain();
}

bool MapLoader::loadMapById(int32_t mapId)
{
    // A cache hit makes the map current at once, so a false result from here on means the terrain
    // failed, not the map.
    if (MapCache::instance()->makeCurrent(static_cast<uint32_t>(mapId))) {
        Trace::print("map %d loaded from cache", mapId);
        if (terrainShowsCurrentMap()) {
            Trace::print("terrain current");
            return true;
        }
        return createTerrain();
    }

    TurnServerCalls::Fault fault;
    switch (makeFetchedMapCurrent(mapId, calls_, fault)) {
    case MapFetch::Fetched:
        break;
    case MapFetch::SendFailed:
        Trace::print("connection error");
        return false;
    case MapFetch::Fault:
        Trace::print("error getting map[%d]: %s", fault.code, fault.text.c_str());
        return false;
    case MapFetch::NotADocument:
    case MapFetch::Unreadable:
        Trace::print("failed loading map %d", mapId);
        return false;
    }
    if (!ensureTerrain())
        return false;
    MapCache::instance()->store(static_cast<uint32_t>(mapId), currentMap());
    return true;
}

bool MapLoader::createTerrain()
{
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return false;
    const std::string visualName = map->tileSet ? map->tileSet->visual : std::string();
    // The name comes with the map, which may come from the server: a plain name or nothing.
    std::shared_ptr<Visual> visual;
    if (!ResourceName::isValidName(visualName) || !VisualLibrary::instance()->getVisual(visualName, visual) ||
        !visual) {
        Trace::print("unable to load terrain visual %s", visualName.c_str());
        return false;
    }

    auto terrain = std::make_shared<HexTerrain>();
    terrain->setVisual(std::move(visual));
    terrain->buildFromMap(*map);
    terrain->dimAllHexes(false);
    Vector3 low;
    Vector3 high;
    terrain->bounds(low, high);
    // For a terrain box from x 0 to 200 and z 0 to 300, the camera is held to x 0 to 200, z -70 to
    // 250 and height 30 to 120.
    if (currentCamera) {
        currentCamera->setBounds({low.x, minCameraHeight, low.z - nearEdgeMargin}, high.x, maxCameraHeight,
                                 high.z - farEdgeMargin);
        currentCamera->setGround(terrain->outline());
        // The game camera lives as long as the process: the terrain culls its pieces by it.
        terrain->camera = currentCamera.get();
    }

    DynamicObject::Spawned spawned;
    // This zero-length update may already spawn objects; they are handed to the world here, since
    // the local list is their only holder.
    terrain->update(0.0f, spawned);
    for (std::shared_ptr<DynamicObject>& object : spawned)
        world_.addEffectObject(std::move(object));
    world_.setTerrain(terrain);
    terrain_ = terrain;
    terrainMap_ = map;
    return true;
}

bool MapLoader::terrainShowsCurrentMap() const
{
    const std::shared_ptr<HexMap> map = currentMap();
    // The null tests matter: expired weak pointers lock to null, and null would otherwise compare
    // equal to a missing terrain or map.
    return map && world_.terrain && world_.terrain == terrain_.lock() && terrainMap_.lock() == map;
}

bool MapLoader::ensureTerrain()
{
    return terrainShowsCurrentMap() || createTerrain();
}

} // namespace vx
