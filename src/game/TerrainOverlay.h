#pragma once

#include "brask/math/Matrix43.h"
#include "brask/math/Vector2.h"
#include "graphics/RenderType.h"

#include <vector>

namespace vx {

class Effect;
struct TerrainPiece;

// A texture projected from above onto the pieces it covers (shadows, selection rings, markers,
// path end icons). The texture matrix maps world positions to texture coordinates in x and z.
struct TerrainOverlay {
    std::vector<const TerrainPiece*> covered;
    // Identity, or the atlas cell of an icon.
    Matrix43 cell;
    Matrix43 textureMatrix;
    // Where it is centred, in world x and z.
    Vector2 point;
    // World units across.
    float size = 0.0f;
    Effect* material = nullptr;
    int renderType = RenderMarker;
    // Radians, kept in [-π, π).
    float angle = 0.0f;
    // Radians per second; markers only.
    float spinSpeed = 0.0f;
};

} // namespace vx
