/*
 * Derives six clip planes from sums and differences of matrix columns, then tests a sphere against
 * them in order until one decides.
 */
#include "brask/math/Frustum.h"

#include "brask/math/Matrix44.h"

#include <cmath>

namespace vx {

Frustum Frustum::fromViewProjection(const Matrix44& m)
{
    auto column = [&m](int j) { return Vector4(m.m[0][j], m.m[1][j], m.m[2][j], m.m[3][j]); };
    const Vector4 c1 = column(0), c2 = column(1), c3 = column(2), c4 = column(3);
    Frustum f;
    f.planes[Left] = c4 + c1;
    f.planes[Right] = c4 - c1;
    f.planes[Bottom] = c4 + c2;
    f.planes[Top] = c4 - c2;
    // Depth starts at 0, not -w, so the near condition is z >= 0 and needs the third column alone.
    f.planes[Near] = c3;
    f.planes[Far] = c4 - c3;
    return f;
}

bool sphereInFrustum(const Vector3& centre, float radius, const Frustum& frustum)
{
    for (const Vector4& plane : frustum.planes) {
        const float distance = plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w;
        if (distance < -radius)
            return false;
        if (std::fabs(distance) < radius)
            return true;
    }
    return true;
}

} // namespace vx
