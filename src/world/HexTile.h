#pragma once

#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "world/TerrainType.h"

#include <memory>
#include <string>

namespace vx {

// One tile of a tile set: the terrain kind of each of its six edges and whether it blocks line of
// sight. Edge i faces direction i when the tile is not turned.
class HexTile {
public:
    // Own form: "node", "group", "terrain" as six letters, "blocksLos". A bad terrain string fails
    // the key here, unlike in the bound form.
    bool write(const std::shared_ptr<ScopedWriter>& writer, bool asDefined, bool omitLabel);
    bool restoreKey(const std::string& key, const std::shared_ptr<ScopedReader>& reader, bool& unknownKey);

    std::string node;  // map hexes name the tile by it
    std::string group; // kept and written, not used by the rules
    // A tile read without "terrain" is open on every edge.
    EdgeTerrain terrain{};
    bool blocksLos = false;
};

} // namespace vx
