/*
 * Tests a ray against a triangle and a segment against a box, without shared state. Both reject as
 * early as they can, and only the ray test reports where the hit is.
 */
#include "brask/math/Intersection.h"

#include <cmath>

namespace vx {

bool intersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& p0, const Vector3& p1,
                          const Vector3& p2, RayTriangleHit& hit)
{
    const Vector3 edge1 = p1 - p0;
    const Vector3 edge2 = p2 - p0;
    const Vector3 p = cross(direction, edge2);
    // The determinant divides u, v and t alike. Its sign tells which side the ray comes from, and
    // only its magnitude is tested, so both sides count.
    const float det = dot(edge1, p);
    // Parallel to the plane (or a degenerate triangle): no single point to report.
    if (std::fabs(det) < 1e-12f)
        return false;
    const float inverse = 1.0f / det;
    const Vector3 s = origin - p0;
    const float u = dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3 q = cross(s, edge1);
    const float v = dot(direction, q) * inverse;
    // u + v above 1 lies beyond the edge from p1 to p2. `hit` is written only after every test
    // passes, so a miss leaves it as it was.
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float t = dot(edge2, q) * inverse;
    if (t < 0.0f)
        return false;
    hit = {u, v, t};
    return true;
}

bool segmentBoxOverlap(const Vector3& from, const Vector3& to, const Vector3& centre, const Vector3& halfSize)
{
    const Vector3 half = (to - from) * 0.5f;
    const Vector3 m = from + half - centre;
    float ax = std::fabs(half.x);
    float ay = std::fabs(half.y);
    float az = std::fabs(half.z);
    // On each box axis the midpoint may be at most the two half lengths away: with both at 1, a
    // midpoint at 2.5 is apart.
    if (std::fabs(m.x) > halfSize.x + ax || std::fabs(m.y) > halfSize.y + ay || std::fabs(m.z) > halfSize.z + az)
        return false;
    constexpr float widen = 0.0001f;
    ax += widen;
    ay += widen;
    az += widen;
    // The x component of m × half, against the reach of the box on that same axis.
    if (std::fabs(m.y * half.z - m.z * half.y) > halfSize.y * az + halfSize.z * ay)
        return false;
    if (std::fabs(m.z * half.x - m.x * half.z) > halfSize.x * az + halfSize.z * ax)
        return false;
    if (std::fabs(m.x * half.y - m.y * half.x) > halfSize.x * ay + halfSize.y * ax)
        return false;
    return true;
}

} // namespace vx
