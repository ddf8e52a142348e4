#pragma once

#include "brask/math/Matrix43.h"
#include "brask/math/Vector3.h"
#include "world/HexCoord.h"

#include <memory>

namespace vx {

class Visual;

// One tile of the tile set placed on one map hex: the tile's node of the tile-set visual, posed by
// the piece's world matrix.
struct TerrainPiece {
    Matrix43 world;
    std::shared_ptr<Visual> visual;
    HexCoord hex;
    // Hex centre x, height level × 4, hex centre z.
    Vector3 position;
    // 0 to 5, in 60 degree steps.
    int orientation = 0;
};

} // namespace vx
