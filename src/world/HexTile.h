#pragma once

#include "world/TerrainType.h"

#include <string>

namespace vx {

// One tile of a tile set: the terrain kind of each of its six edges and whether it blocks line of
// sight. Edge i faces direction i when the tile is not turned.
class HexTile {
public:
    std::string node;  // map hexes name the tile by it
    std::string group; // kept and written, not used by the rules
    // A tile read without "terrain" is open on every edge.
    EdgeTerrain terrain{};
    bool blocksLos = false;
};

} // namespace vx
