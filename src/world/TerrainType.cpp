#include "world/TerrainType.h"

#include "brask/Trace.h"

namespace vx {

namespace {

constexpr std::array<std::string_view, 7> terrainTypeNames{"open", "crater", "barrier", "road", "highway", "water",
                                                "impassable"};
constexpr std::string_view letters = "OCBRHWI";

bool inTable(TerrainType type)
{
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v < static_cast<int32_t>(terrainTypeNames.size());
}

} // namespace

std::string terrainTypeName(TerrainType type)
{
    return inTable(type) ? std::string(terrainTypeNames[static_cast<size_t>(type)]) : std::string("unknown");
}

bool parseTerrainType(std::string_view name, TerrainType& type)
{
    for (size_t i = 0; i < terrainTypeNames.size(); ++i) {
        if (terrainTypeNames[i] == name) {
            type = static_cast<TerrainType>(i);
            return true;
        }
    }
    return false;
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
