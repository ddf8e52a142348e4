#pragma once

#include "brask/math/Matrix43.h"
#include "world/HexCoord.h"

namespace vx {

class Effect;
struct TerrainPiece;

// One hex of a path display: a cell of the arrows atlas projected onto the hex's piece.
struct PathArrow {
    HexCoord hex;
    // The piece of the hex; none for a hex without one.
    const TerrainPiece* piece = nullptr;
    Matrix43 textureMatrix;
    Effect* material = nullptr;
};

} // namespace vx
