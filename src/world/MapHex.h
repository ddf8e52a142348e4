#pragma once

#include <cstdint>
#include <string>

namespace vx {

// One hex of a map: the tile lying there, how far it is turned and how high the hex is.
class MapHex {
public:
    // The tile edge that faces direction 0 to 5: edge 0 faces direction `orientation`. An
    // orientation outside 0 to 5 counts modulo 6.
    int tileEdge(int direction) const;

    std::string tile;        // node name of a tile of the map's tile set
    int32_t orientation = 0; // in 60 degree steps
    int32_t height = 0;      // compared between hexes only
    bool blocksLos = false;  // copied from the tile by the map; never written
};

} // namespace vx
