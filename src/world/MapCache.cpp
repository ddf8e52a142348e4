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

MapFileLoad makeMapFileCurrent(const std::string& name)
{
    const std::shared_ptr<HexMap> current = currentMap();
    // The empty map left by a failed load has no file name: it must never pass for a loaded one.
    if (!name.empty() && current && current->fileName == name)
        return MapFileLoad::AlreadyCurrent;
    // The old map goes even when the new one cannot be read: the rules must not go on with it.
    setCurrentMap(std::make_shared<HexMap>());
    std::shared_ptr<HexMap> map;
    bool notFound = false;
    if (!HexMap::load(name, map, &notFound))
        return notFound ? MapFileLoad::NotFound : MapFileLoad::Unreadable;
    setCurrentMap(std::move(map));
    return MapFileLoad::Loaded;
}

bool loadMapFile(const std::string& name)
{
    switch (makeMapFileCurrent(name)) {
    case MapFileLoad::AlreadyCurrent:
        Trace::print("map is current - load aborted");
        return true;
    case MapFileLoad::Loaded:
        return true;
    case MapFileLoad::NotFound:
    case MapFileLoad::Unreadable:
        break;
    }
    Trace::print("failed loading map %s", name.c_str());
    return false;
}

} // namespace vx
