#pragma once

#include "world/HexCoord.h"

#include <vector>

namespace vx {

// A list of hexes with a membership test: the starting hexes of a player slot, the hexes where a
// unit may be placed. Order is kept as read and duplicates stay.
class HexRegion {
public:
    bool contains(const HexCoord& hex) const;

    std::vector<HexCoord> hexes;
};

} // namespace vx
