#include "world/MapCache.h"

#include "brask/Trace.h"
#include "world/HexMap.h"

namespace vx {

void MapCache::store(uint32_t mapId, std::shared_ptr<HexMap> map)
{
    maps_[mapId] = std::move(map);
}

bool MapCache::makeCurrent(uint32_t mapId) const
{
    const auto found = maps_.find(mapId);
    if (found == maps_.end())
        return false;
    setCurrentMap(found->second);
    return true;
}

bool loadMapFile(const std::string& name)
{
    const std::shared_ptr<HexMap> current = currentMap();
    if (current && current->fileName == name) {
        Trace::print("map is current - load aborted");
        return true;
    }
    // The old map goes even when the new one cannot be read: the rules must not go on with it.
    setCurrentMap(std::make_shared<HexMap>());
    std::shared_ptr<HexMap> map;
    if (!HexMap::load(name, map)) {
        Trace::print("failed loading map %s", name.c_str());
        return false;
    }
    setCurrentMap(std::move(map));
    return true;
}

} // namespace vx
