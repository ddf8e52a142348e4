#pragma once

#include "world/HexCoord.h"
#include "world/TerrainType.h"

#include <cstdint>
#include <vector>

namespace vx {

// What a path search asks of a map: which hexes it has, and what a unit crosses and climbs when
// it steps from a hex into a neighbour. The hex map answers it; tests may answer it with a grid.
class StepTerrainSource {
public:
    virtual ~StepTerrainSource() = default;

    // Empties out, then appends every hex in key order (x, then y).
    virtual void listHexes(std::vector<HexCoord>& out) const = 0;
    // Terrain crossed and height climbed (height of to minus height of from) stepping from `from`
    // into its neighbour `to`; false when that step cannot be described.
    virtual bool stepTerrain(const HexCoord& from, const HexCoord& to, TerrainType& terrain,
                             int32_t& heightDiff) const = 0;
};

} // namespace vx
