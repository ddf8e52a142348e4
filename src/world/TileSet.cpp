#include "world/TileSet.h"

namespace vx {

const HexTile* TileSet::find(const std::string& name) const
{
    for (const HexTile& tile : tiles) {
        if (tile.node == name)
            return &tile;
    }
    return nullptr;
}

bool TileSet::findTile(const std::string& name, HexTile& tile) const
{
    const HexTile* found = find(name);
    if (!found)
        return false;
    tile = *found;
    return true;
}

bool TileSet::edgeTerrain(const std::string& name, int edge, TerrainType& type) const
{
    const HexTile* found = find(name);
    if (!found || edge < 0 || edge >= static_cast<int>(found->terrain.size()))
        return false;
    type = found->terrain[static_cast<size_t>(edge)];
    return true;
}

} // namespace vx
