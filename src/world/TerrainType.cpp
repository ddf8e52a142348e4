/*
 * Converts terrain kinds to names and a tile's six edges to a string of letters, and back, through
 * two constant tables that have to agree with the enum's values.
 */
#include "world/TerrainType.h"

#include "brask/Trace.h"
#include "brask/io/EnumNames.h"

#include <array>

namespace vx {

namespace {

constexpr std::array<EnumName<TerrainType>, 7> terrainTypeNames{{
    {TerrainType::Open, "open"},
    {TerrainType::Crater, "crater"},
    {TerrainType::Barrier, "barrier"},
    {TerrainType::Road, "road"},
    {TerrainType::Highway, "highway"},
    {TerrainType::Water, "water"},
    {TerrainType::Impassable, "impassable"},
}};
// One letter a kind, in the kinds' order.
constexpr std::string_view letters = "OCBRHWI";

// A letter's index is its kind's value, H at 4 being Highway, so the letters' count is also the
// range check. Negative values fail it too.
bool inTable(TerrainType type)
{
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v < static_cast<int32_t>(letters.size());
}

} // namespace

std::string terrainTypeName(TerrainType type)
{
    return enumName(terrainTypeNames, type, "unknown");
}

bool parseTerrainType(std::string_view name, TerrainType& type)
{
    return parseEnumName(terrainTypeNames, name, type);
}

std::string terrainString(const EdgeTerrain& terrain)
{
    std::string text;
    for (TerrainType t : terrain)
        text += inTable(t) ? letters[static_cast<size_t>(t)] : '?';
    return text;
}

bool parseTerrainString(std::string_view text, EdgeTerrain& terrain)
{
    bool good = text.size() == terrain.size();
    for (size_t i = 0; good && i < text.size(); ++i) {
        // The reverse of terrainString for the seven letters; the '?' written for a value outside
        // the table is not among them and fails here.
        const size_t k = letters.find(text[i]);
        if (k == std::string_view::npos)
            good = false;
        else
            terrain[i] = static_cast<TerrainType>(k);
    }
    if (!good)
        Trace::print("invalid terrain string: %s", std::string(text).c_str());
    return good;
}

} // namespace vx
