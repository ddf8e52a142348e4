#include "world/HexStepTable.h"

#include "world/HexMap.h"

#include <algorithm>
#include <array>

namespace vx {

HexStepTable::HexStepTable(const HexMap& map)
{
    if (map.hexes.empty())
        return;
    int32_t maxX = map.hexes.begin()->first.x;
    int32_t maxY = map.hexes.begin()->first.y;
    minX_ = maxX;
    minY_ = maxY;
    for (const auto& [at, hex] : map.hexes) {
        minX_ = std::min(minX_, at.x);
        minY_ = std::min(minY_, at.y);
        maxX = std::max(maxX, at.x);
        maxY = std::max(maxY, at.y);
    }
    const int64_t width = int64_t{maxX} - minX_ + 1;
    const int64_t height = int64_t{maxY} - minY_ + 1;
    // Coordinates come from map documents: a scattered map keeps its own look-ups.
    if (width * height > 4 * static_cast<int64_t>(map.hexes.size()) + 1024)
        return;
    width_ = width;
    height_ = height;
    cells_.resize(static_cast<size_t>(width * height));
    // Neighbouring hexes mostly share their tile: the last one found is asked first.
    const std::string* lastName = nullptr;
    const HexTile* lastTile = nullptr;
    // A hex's edge for each side depends on its orientation modulo 6 alone (-5 to 5): worked out
    // once for each of those turns rather than for every side of every hex.
    constexpr int turns = 2 * HexCoord::directionCount - 1;
    std::array<std::array<int, HexCoord::directionCount>, turns> edges{};
    for (int turn = 0; turn < turns; ++turn) {
        MapHex turned;
        turned.orientation = turn - (HexCoord::directionCount - 1);
        for (int d = 0; d < HexCoord::directionCount; ++d)
            edges[static_cast<size_t>(turn)][static_cast<size_t>(d)] = turned.tileEdge(d);
    }
    for (const auto& [at, hex] : map.hexes) {
        Cell& c = cells_[static_cast<size_t>((int64_t{at.x} - minX_) * height_ + (int64_t{at.y} - minY_))];
        c.present = true;
        c.height = hex.height;
        // The tile is looked up once for its six sides; a tile missing from the set leaves them all
        // unknown.
        if (!map.tileSet)
            continue;
        if (!lastName || *lastName != hex.tile) {
            lastName = &hex.tile;
            lastTile = map.tileSet->find(hex.tile);
        }
        if (!lastTile)
            continue;
        const HexTile& tile = *lastTile;
        const auto& turned = edges[static_cast<size_t>(hex.orientation % HexCoord::directionCount +
                                                       (HexCoord::directionCount - 1))];
        for (int d = 0; d < HexCoord::directionCount; ++d) {
            const int edge = turned[static_cast<size_t>(d)];
            if (edge < 0 || edge >= static_cast<int>(tile.terrain.size()))
                continue;
            c.known = static_cast<uint8_t>(c.known | (1u << d));
            c.terrain[static_cast<size_t>(d)] = tile.terrain[static_cast<size_t>(edge)];
        }
    }
}

} // namespace vx
