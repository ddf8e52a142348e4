#pragma once

#include "world/StepTerrainSource.h"

#include <map>
#include <vector>

namespace vx::test {

// A rectangular field of hexes for the movement rules: every step into a hex crosses that hex's
// terrain (open unless set) and climbs the difference of the two heights (0 unless set).
class GridTerrain : public StepTerrainSource {
public:
    GridTerrain(int32_t width, int32_t height)
    {
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = 0; y < height; ++y)
                cells_[HexCoord(x, y)] = Cell{};
    }

    void setTerrain(const HexCoord& hex, TerrainType terrain) { cells_.at(hex).terrain = terrain; }
    void setHeight(const HexCoord& hex, int32_t height) { cells_.at(hex).height = height; }
    void remove(const HexCoord& hex) { cells_.erase(hex); }
    void add(const HexCoord& hex) { cells_[hex] = Cell{}; }

    void listHexes(std::vector<HexCoord>& out) const override
    {
        out.clear();
        for (const auto& [hex, cell] : cells_)
            out.push_back(hex);
    }

    bool stepTerrain(const HexCoord& from, const HexCoord& to, TerrainType& terrain,
                     int32_t& heightDiff) const override
    {
        if (HexCoord::distance(from, to) != 1)
            return false;
        const auto target = cells_.find(to);
        if (target == cells_.end())
            return false;
        const auto source = cells_.find(from);
        heightDiff = target->second.height - (source == cells_.end() ? target->second.height : source->second.height);
        terrain = target->second.terrain;
        return true;
    }

private:
    struct Cell {
        TerrainType terrain = TerrainType::Open;
        int32_t height = 0;
    };
    std::map<HexCoord, Cell> cells_;
};

} // namespace vx::test
