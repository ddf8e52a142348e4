#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Terrain kind of one tile edge. Values outside the table can occur in data ("unknown", '?').
// Impassable also stands for an edge that cannot be crossed where there is no terrain to report.
enum class TerrainType : int32_t {
    Open = 0,
    Crater = 1,
    Barrier = 2,
    Road = 3,
    Highway = 4,
    Water = 5,
    Impassable = 6,
};

// The kinds of the six edges of a tile, edge 0 first.
using EdgeTerrain = std::array<TerrainType, 6>;

// "open", "crater", ... "impassable"; "unknown" for any other value.
std::string terrainTypeName(TerrainType type);
// Exact, case-sensitive match against the seven names; type untouched on false.
bool parseTerrainType(std::string_view name, TerrainType& type);
// Six letters from "OCBRHWI", edge 0 first; '?' for a value outside the table.
std::string terrainString(const EdgeTerrain& terrain);
// Six letters into the six edges. A text that is not six characters long stores nothing; at the
// first character that is not one of the letters the scan stops, keeping the edges stored before
// it. Both failures trace "invalid terrain string: %s" and answer false.
bool parseTerrainString(std::string_view text, EdgeTerrain& terrain);

} // namespace vx
