/*
 * Keeps the min and max corners of an axis-aligned box and answers queries against them. Growing,
 * merging and moving work one axis at a time and rely on the inverted limits of an empty box. The
 * segment query finds one entry fraction per axis, takes the largest and checks the point it
 * gives. The triangle query moves the triangle so that the box centre is the origin, then looks
 * for an axis that separates the two, leaving the plane of the triangle for last.
 */
#include "brask/math/BoundingBox.h"

#include "brask/math/Matrix43.h"

#include <algorithm>
#include <cmath>

namespace vx {

void BoundingBox::addPoint(const Vector3& p)
{
    // Both bounds are tested for each point, as the first point added to an empty box has to
    // become its min and its max at once.
    for (int k = 0; k < 3; ++k) {
        min[k] = std::min(min[k], p[k]);
        max[k] = std::max(max[k], p[k]);
    }
}

void BoundingBox::merge(BoundingBox& other) const
{
    for (int k = 0; k < 3; ++k) {
        other.min[k] = std::min(other.min[k], min[k]);
        other.max[k] = std::max(other.max[k], max[k]);
    }
}

BoundingBox BoundingBox::transform(const Matrix43& m) const
{
    // The inverted limits of an empty box must not reach the sums below, where multiplying and
    // adding values near 1e37 could overflow or give a box that no longer reads as empty.
    if (isEmpty())
        return empty();
    // Each output bound gathers, per matrix element, whichever input bound makes it extreme.
    BoundingBox r(m.translation(), m.translation());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const float e = m.m[i][j];
            // A negative element swaps the roles of the bounds: with e = -2 and an input range of
            // 1 to 3, min gains -2 * 3 = -6 and max gains -2 * 1 = -2.
            if (e > 0.0f) {
                r.min[j] += e * min[i];
                r.max[j] += e * max[i];
            } else {
                r.min[j] += e * max[i];
                r.max[j] += e * min[i];
            }
        }
    }
    return r;
}

float BoundingBox::intersectSegment(const Vector3& origin, const Vector3& delta) const
{
    float candidate[3];
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
        if (origin[k] < min[k]) {
            inside = false;
            // Also rejects a delta of zero or one pointing away, so the division below has a
            // positive divisor and a result of at most 1. With origin 0 and min 2, a delta of 1
            // misses and a delta of 4 gives 0.5.
            if (delta[k] < min[k] - origin[k])
                return miss;
            candidate[k] = (min[k] - origin[k]) / delta[k];
        } else if (origin[k] > max[k]) {
            inside = false;
            if (delta[k] > max[k] - origin[k])
                return miss;
            candidate[k] = (max[k] - origin[k]) / delta[k];
        } else {
            // Within this slab already: -1 is below any real fraction, so this axis cannot be
            // chosen as the entry plane.
            candidate[k] = -1.0f;
        }
    }
    if (inside)
        return 0.0f;

    // The segment enters through the face of the slab it reaches last.
    int plane = 0;
    for (int k = 1; k < 3; ++k)
        if (candidate[k] > candidate[plane])
            plane = k;
    const float s = candidate[plane];
    for (int k = 0; k < 3; ++k) {
        // The hit lies on this plane by construction; testing it could reject a true hit through
        // rounding.
        if (k == plane)
            continue;
        const float hit = origin[k] + s * delta[k];
        if (hit < min[k] || hit > max[k])
            return miss;
    }
    return s;
}

namespace {

// Tests the box, centred on the origin, against the plane through `vertex`. vmin and vmax are the
// box corners least and furthest along the normal, taken relative to that vertex.
bool planeBoxOverlap(const Vector3& normal, const Vector3& vertex, const Vector3& halfSize)
{
    Vector3 vmin;
    Vector3 vmax;
    for (int k = 0; k < 3; ++k) {
        if (normal[k] > 0.0f) {
            vmin[k] = -halfSize[k] - vertex[k];
            vmax[k] = halfSize[k] - vertex[k];
        } else {
            vmin[k] = halfSize[k] - vertex[k];
            vmax[k] = -halfSize[k] - vertex[k];
        }
    }
    // If even the least corner is in front of the plane, the whole box is. Otherwise the furthest
    // corner must reach the plane: with normal (0, 1, 0), vertex y 3 and half size 1, vmax.y is -2
    // and there is no contact.
    if (dot(normal, vmin) > 0.0f)
        return false;
    return dot(normal, vmax) >= 0.0f;
}

// Whether the projections of the triangle and of the box on `axis` are apart.
bool separatedOn(const Vector3& axis, const std::array<Vector3, 3>& v, const Vector3& halfSize)
{
    const float p0 = dot(axis, v[0]);
    const float p1 = dot(axis, v[1]);
    const float p2 = dot(axis, v[2]);
    // Half the length of the box's projection. The axis need not be of unit length, as the
    // triangle's projections scale with it too. An axis of zero gives 0 on both sides and
    // separates nothing.
    const float radius = halfSize.x * std::fabs(axis.x) + halfSize.y * std::fabs(axis.y) + halfSize.z * std::fabs(axis.z);
    return std::min({p0, p1, p2}) > radius || std::max({p0, p1, p2}) < -radius;
}

} // namespace

bool BoundingBox::triangleBoxOverlap(const Vector3& centre, const Vector3& halfSize, const std::array<Vector3, 3>& triangle)
{
    const std::array<Vector3, 3> v{triangle[0] - centre, triangle[1] - centre, triangle[2] - centre};
    const std::array<Vector3, 3> edges{v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    const std::array<Vector3, 3> boxAxes{Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)};

    // An edge parallel to a box axis gives a zero cross product, which separatedOn treats as not
    // separating, so no special case is needed.
    for (const Vector3& edge : edges)
        for (const Vector3& boxAxis : boxAxes)
            if (separatedOn(cross(boxAxis, edge), v, halfSize))
                return false;
    for (const Vector3& boxAxis : boxAxes)
        if (separatedOn(boxAxis, v, halfSize))
            return false;
    return planeBoxOverlap(cross(edges[0], edges[1]), v[0], halfSize);
}

} // namespace vx
