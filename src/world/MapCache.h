#pragma once

#include "brask/Singleton.h"
#include "world/TurnServerCalls.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vx {

class HexMap;

// The maps the client has received, by map id, so that a game on a known map need not fetch it
// again. Entries stay until the client exits.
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

// Where a map name may be looked for. Names reach the loaders from game states, the server and
// launch URLs, so they name archive maps only; the one exception is the map the player gave on the
// command line, which may also be a map file anywhere (the start-up records that name and its
// callers pass CommandLine for it).
enum class MapFileSource { Archive, CommandLine };

// How making a map file current ended.
enum class MapFileLoad { AlreadyCurrent, Loaded, NotFound, Unreadable };

// Makes the map "maps/<name>.bp2" the current map, unless the current map was loaded under that
// name (an empty name never was). With CommandLine, a name the archive does not hold is also read
// as the file at exactly that path. On failure the current map is a new empty one. Traces nothing
// of its own: each loader words the outcome for its log.
MapFileLoad makeMapFileCurrent(const std::string& name, MapFileSource source = MapFileSource::Archive);
// makeMapFileCurrent with the client's trace and game-log lines; false on failure. Builds no
// terrain: the client's map loader does that on top.
bool loadMapFile(const std::string& name, MapFileSource source = MapFileSource::Archive);

// How fetching a map by id ended.
enum class MapFetch { Fetched, SendFailed, Fault, NotADocument, Unreadable };

// Asks the server for map mapId (a waiting call) and makes the answer the current map. An empty
// map is made current first, so that no earlier game's map stays current whatever happens; a map
// that does not restore whole is never made current. Caches nothing and traces nothing: the
// callers decide both. fault is set for Fault.
MapFetch makeFetchedMapCurrent(int32_t mapId, TurnServerCalls& calls, TurnServerCalls::Fault& fault);

} // namespace vx
