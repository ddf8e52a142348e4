#pragma once

#include "world/HexCoord.h"
#include "world/TerrainType.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vx {

class HexMap;

// The answers of HexMap::stepTerrain worked out once for every hex of a map, in a flat array over
// the map's bounding rectangle: each hex's height and, for each side a unit can enter it from, the
// terrain its tile gives that side. A turn asks hundreds of thousands of steps of a map that does
// not change while it runs; the map's own form costs two tree searches and a tile search by name
// for each.
class HexStepTable {
public:
    // Empty (usable() false) for a map without hexes or one too scattered for an array.
    explicit HexStepTable(const HexMap& map);

    bool usable() const { return !cells_.empty(); }

    // As HexMap::stepTerrain, for a step whose both hexes are map hexes; Unanswered for a step from
    // a hex off the map, which the map itself answers (it reports that case).
    enum class Answer : uint8_t { No, Yes, Unanswered };
    Answer stepTerrain(const HexCoord& from, const HexCoord& to, TerrainType& terrain, int32_t& heightDiff) const
    {
        int d = 0;
        if (!HexCoord::directionTo(to, from, d))
            return Answer::No;
        const Cell* entered = cell(to);
        if (!entered)
            return Answer::No;
        const Cell* left = cell(from);
        if (!left)
            return Answer::Unanswered;
        heightDiff = heightDifference(entered->height, left->height);
        if (!(entered->known & (1u << d)))
            return Answer::No;
        terrain = entered->terrain[static_cast<size_t>(d)];
        return Answer::Yes;
    }

    // Heights may come from outside: the difference is kept within the int range.
    static int32_t heightDifference(int32_t entered, int32_t left)
    {
        const int64_t diff = int64_t{entered} - left;
        return static_cast<int32_t>(std::clamp<int64_t>(diff, INT32_MIN, INT32_MAX));
    }

private:
    struct Cell {
        int32_t height = 0;
        bool present = false;
        // Bit d: a unit entering from side d is told terrain[d]; clear for a tile missing from the
        // tile set, or no tile set at all.
        uint8_t known = 0;
        EdgeTerrain terrain{};
    };

    const Cell* cell(const HexCoord& hex) const
    {
        const int64_t x = int64_t{hex.x} - minX_;
        const int64_t y = int64_t{hex.y} - minY_;
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return nullptr;
        const Cell& found = cells_[static_cast<size_t>(x * height_ + y)];
        return found.present ? &found : nullptr;
    }

    int32_t minX_ = 0;
    int32_t minY_ = 0;
    int64_t width_ = 0;
    int64_t height_ = 0;
    std::vector<Cell> cells_;
};

} // namespace vx
