#include "world/HexRegion.h"

#include <algorithm>

namespace vx {

bool HexRegion::contains(const HexCoord& hex) const
{
    return std::find(hexes.begin(), hexes.end(), hex) != hexes.end();
}

} // namespace vx
