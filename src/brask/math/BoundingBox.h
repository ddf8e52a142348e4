#pragma once

#include "brask/math/Vector3.h"

#include <array>

namespace vx {

class Matrix43;

// An axis-aligned box; empty when max < min on an axis. A default-constructed box is empty
// (min 1e37, max -1e37), so adding points grows it from nothing.
class BoundingBox {
public:
    // What intersectSegment answers for a segment that misses the box.
    static constexpr float miss = 1e30f;

    constexpr BoundingBox() = default;
    constexpr BoundingBox(const Vector3& min_, const Vector3& max_) : min(min_), max(max_) {}

    static constexpr BoundingBox empty() { return {}; }

    bool isEmpty() const { return max.x < min.x || max.y < min.y || max.z < min.z; }

    // Grows this box to contain p.
    void addPoint(const Vector3& p);
    // Grows `other` (not this box) to contain this box.
    void merge(BoundingBox& other) const;
    // The axis-aligned box around this box moved by m; empty stays empty.
    BoundingBox transform(const Matrix43& m) const;
    // The fraction of `delta` at which the segment origin + s·delta, 0 <= s <= 1, enters the box:
    // 0 when the origin is inside, `miss` when the segment does not reach the box.
    float intersectSegment(const Vector3& origin, const Vector3& delta) const;

    // Whether a triangle touches the box given by its centre and half size (separating axes).
    static bool triangleBoxOverlap(const Vector3& centre, const Vector3& halfSize, const std::array<Vector3, 3>& triangle);

    constexpr bool operator==(const BoundingBox&) const = default;

    Vector3 min{1e37f, 1e37f, 1e37f};
    Vector3 max{-1e37f, -1e37f, -1e37f};
};

} // namespace vx
