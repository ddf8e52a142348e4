#pragma once

#include "game/PathArrow.h"

#include <vector>

namespace vx {

// A unit's path on the terrain: an arrow per hex, and an icon at the end while it is shown.
struct TerrainPath {
    std::vector<PathArrow> arrows;
    int iconIndex = 0;
    // Valid while shown; 0 when the icon index gives none.
    int iconOverlayId = 0;
};

} // namespace vx
