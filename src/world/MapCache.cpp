#include "world/MapCache.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/DocumentText.h"
#include "brask/io/FileInput.h"
#include "brask/io/ResourceName.h"
#include "world/HexMap.h"
#include "world/services/GameLogger.h"

namespace vx {

namespace {

// The map file at exactly this path, as the player named it on the command line.
MapFileLoad readMapFileAt(const std::string& path, std::shared_ptr<HexMap>& out)
{
    auto stream = std::make_shared<FileInput>(path);
    if (!stream->isOpen())
        return MapFileLoad::NotFound;
    const std::shared_ptr<ScopedReader> reader = ArchiveManager::readerForStream(std::move(stream));
    if (!reader)
        return MapFileLoad::Unreadable;
    reader->setBp2(true);
    if (!HexMap::read(*reader, out))
        return MapFileLoad::Unreadable;
    out->fileName = path;
    return MapFileLoad::Loaded;
}

} // namespace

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

MapFileLoad makeMapFileCurrent(const std::string& name, MapFileSource source)
{
    const std::shared_ptr<HexMap> current = currentMap();
    // The empty map left by a failed load has no file name: it must never pass for a loaded one.
    if (!name.empty() && current && current->fileName == name)
        return MapFileLoad::AlreadyCurrent;
    // The old map goes even when the new one cannot be read: the rules must not go on with it.
    setCurrentMap(std::make_shared<HexMap>());
    std::shared_ptr<HexMap> map;
    bool notFound = true;
    // A path given on the command line is no archive name: it is not even looked for there.
    const bool archiveName = source == MapFileSource::Archive || ResourceName::isValidName(name);
    if (archiveName && HexMap::load(name, map, &notFound)) {
        setCurrentMap(std::move(map));
        return MapFileLoad::Loaded;
    }
    if (!notFound)
        return MapFileLoad::Unreadable;
    if (source != MapFileSource::CommandLine || name.empty())
        return MapFileLoad::NotFound;
    const MapFileLoad loaded = readMapFileAt(name, map);
    if (loaded == MapFileLoad::Loaded)
        setCurrentMap(std::move(map));
    return loaded;
}

bool loadMapFile(const std::string& name, MapFileSource source)
{
    switch (makeMapFileCurrent(name, source)) {
    case MapFileLoad::AlreadyCurrent:
        Trace::print("map is current - load aborted");
        return true;
    case MapFileLoad::Loaded:
        return true;
    case MapFileLoad::NotFound:
        GameLogger::instance()->log("map file not found " + name);
        Trace::print("map not found");
        return false;
    case MapFileLoad::Unreadable:
        break;
    }
    Trace::print("failed loading map %s", name.c_str());
    GameLogger::instance()->log("failed loading map " + name);
    return false;
}

MapFetch makeFetchedMapCurrent(int32_t mapId, TurnServerCalls& calls, TurnServerCalls::Fault& fault)
{
    setCurrentMap(std::make_shared<HexMap>());
    std::string data;
    switch (calls.getMap(mapId, data, fault)) {
    case TurnServerCalls::Status::Answered:
        break;
    case TurnServerCalls::Status::SendFailed:
        return MapFetch::SendFailed;
    case TurnServerCalls::Status::Fault:
        return MapFetch::Fault;
    }
    const std::shared_ptr<ScopedReader> reader = DocumentText::reader(data);
    if (!reader)
        return MapFetch::NotADocument;
    reader->setBp2(true);
    std::shared_ptr<HexMap> map;
    if (!HexMap::read(*reader, map))
        return MapFetch::Unreadable;
    setCurrentMap(std::move(map));
    return MapFetch::Fetched;
}

} // namespace vx
