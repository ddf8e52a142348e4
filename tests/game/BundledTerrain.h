#pragma once

#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/VisualLibrary.h"
#include "world/HexMap.h"
#include "world/MapHex.h"

#include <memory>

namespace vx::test {

// The map's hex terrain in the bundled tile set "tiles/temperate", put into the World; empty when
// the tile set does not load.
inline std::shared_ptr<HexTerrain> bundledTerrainInWorld(const HexMap& map)
{
    std::shared_ptr<Visual> tiles;
    if (!VisualLibrary::instance()->getVisual("tiles/temperate", tiles) || !tiles)
        return nullptr;
    auto terrain = std::make_shared<HexTerrain>();
    terrain->setVisual(tiles);
    terrain->buildFromMap(map);
    World::instance()->setTerrain(terrain);
    return terrain;
}

// The map's hexes, every one of them grass, in the bundled tile set and put into the World.
inline std::shared_ptr<HexTerrain> grassTerrainInWorld(const HexMap& map)
{
    HexMap grass;
    for (const auto& [hex, ignored] : map.hexes) {
        MapHex piece;
        piece.tile = "grass";
        grass.hexes[hex] = piece;
    }
    return bundledTerrainInWorld(grass);
}

} // namespace vx::test
