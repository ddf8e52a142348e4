#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vx {

class HexMap;

// The maps the client has received, by map id, so that a game on a known map need not fetch it
// again.
class MapCache : public Singleton<MapCache> {
public:
    // Keeps the map under its id, replacing what was kept there.
    void store(uint32_t mapId, std::shared_ptr<HexMap> map);
    bool contains(uint32_t mapId) const { return maps_.contains(mapId); }
    // Makes the kept map the current map; false, leaving the current map alone, for an unknown id.
    bool makeCurrent(uint32_t mapId) const;

private:
    std::map<uint32_t, std::shared_ptr<HexMap>> maps_;
};

// How making a map file current ended.
enum class MapFileLoad { AlreadyCurrent, Loaded, NotFound, Unreadable };

// Makes the map "maps/<name>.bp2" the current map, unless the current map was loaded under that
// name (an empty name never was). On failure the current map is a new empty one. Traces nothing of
// its own: each loader words the outcome for its log.
MapFileLoad makeMapFileCurrent(const std::string& name);
// makeMapFileCurrent with the client's trace lines; false on failure.
bool loadMapFile(const std::string& name);

} // namespace vx
