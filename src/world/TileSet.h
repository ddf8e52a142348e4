#pragma once

#include "world/HexTile.h"

#include <string>
#include <vector>

namespace vx {

// The tiles of a map and the name of the visual that draws them.
class TileSet {
public:
    // Copies the first tile, in list order, whose node is exactly name.
    bool findTile(const std::string& name, HexTile& tile) const;
    // Terrain of edge 0 to 5 of the first tile named name; false when there is none or the edge
    // is out of range.
    bool edgeTerrain(const std::string& name, int edge, TerrainType& type) const;

    std::string visual;
    std::vector<HexTile> tiles;

private:
    const HexTile* find(const std::string& name) const;
};

} // namespace vx
