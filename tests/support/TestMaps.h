#pragma once

#include "world/HexMap.h"

#include <memory>
#include <string>

namespace vx::test {

// A map of width x height hexes of open ground, built in code. Tiles: "grass" (open all round),
// "road", "water", "wall" (barrier all round), "forest" (open, blocks sight), "shore" (one open
// edge, five water edges).
inline std::shared_ptr<HexMap> fieldMap(int32_t width, int32_t height)
{
    auto map = std::make_shared<HexMap>();
    map->tileSet = std::make_shared<TileSet>();
    const auto tile = [&](const char* node, const char* terrain, bool blocksLos) {
        HexTile t;
        t.node = node;
        parseTerrainString(terrain, t.terrain);
        t.blocksLos = blocksLos;
        map->tileSet->tiles.push_back(t);
    };
    tile("grass", "OOOOOO", false);
    tile("road", "RRRRRR", false);
    tile("water", "WWWWWW", false);
    tile("wall", "BBBBBB", false);
    tile("forest", "OOOOOO", true);
    tile("shore", "OWWWWW", false);
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            MapHex hex;
            hex.tile = "grass";
            map->hexes[HexCoord(x, y)] = hex;
        }
    }
    map->onRestored();
    return map;
}

// Changes one hex; the map's sight data follows.
inline void setHex(HexMap& map, const HexCoord& at, const std::string& tile, int32_t height = 0)
{
    MapHex& hex = map.hexes.at(at);
    hex.tile = tile;
    hex.height = height;
    map.onRestored();
}

} // namespace vx::test
