#pragma once

#include "brask/math/Matrix43.h"

namespace vx {

class Effect;
struct TerrainPiece;

// One hex of a path display: a cell of the arrows atlas projected onto the hex's piece.
struct PathArrow {
    const TerrainPiece* piece = nullptr;
    Matrix43 textureMatrix;
    Effect* material = nullptr;
};

} // namespace vx
