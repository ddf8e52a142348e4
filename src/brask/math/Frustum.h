#pragma once

#include "brask/math/Vector3.h"
#include "brask/math/Vector4.h"

#include <array>

namespace vx {

class Matrix44;

// The view volume as six planes (a, b, c, d in x, y, z, w), not normalised; a point p is on the
// inner side of a plane when a·px + b·py + c·pz + d >= 0.
class Frustum {
public:
    enum Plane { Left, Right, Bottom, Top, Near, Far };

    // The planes of a view·projection matrix (depth 0 .. 1).
    static Frustum fromViewProjection(const Matrix44& m);

    std::array<Vector4, 6> planes{};
};

// False only when the sphere lies wholly outside a plane tested before any plane that it
// straddles: a sphere crossing an earlier plane counts as visible at once, which keeps the cull
// cheap at the price of drawing a few objects too many.
bool sphereInFrustum(const Vector3& centre, float radius, const Frustum& frustum);

} // namespace vx
