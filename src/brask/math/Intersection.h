#pragma once

#include "brask/math/Vector3.h"

namespace vx {

// Where a ray meets a triangle: the barycentric weights of p1 (u) and p2 (v), and the distance
// along the ray in lengths of its direction.
struct RayTriangleHit {
    float u = 0.0f;
    float v = 0.0f;
    float distance = 0.0f;
};

// The ray origin + t·direction, t >= 0, against the triangle p0, p1, p2 from either side. A ray
// in the triangle's plane misses. The hit point is p0·(1 - u - v) + p1·u + p2·v.
bool intersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& p0, const Vector3& p1,
                          const Vector3& p2, RayTriangleHit& hit);

// Whether the segment from `from` to `to` touches the box given by its centre and half size
// (separating axes: the box's three axes, then the segment crossed with each of them, on which the
// segment is widened by 0.0001 so that a segment parallel to an axis is not lost to rounding).
bool segmentBoxOverlap(const Vector3& from, const Vector3& to, const Vector3& centre, const Vector3& halfSize);

} // namespace vx
