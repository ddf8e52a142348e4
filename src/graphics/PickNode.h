#pragma once

#include "brask/math/BoundingBox.h"
#include "brask/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// Three vertex indices of a triangle.
using PickTriangle = std::array<uint16_t, 3>;

// One hit of a pick ray: the point and the triangle's normal.
struct PickHit {
    Vector3 point;
    Vector3 normal;
};

// A node of the pick tree: a box split in four over x and z (each child keeps the full height);
// only leaves keep triangles, and a triangle on a border belongs to every leaf it overlaps.
class PickNode {
public:
    // Child order: x low / z high, x high / z high, x low / z low, x high / z low.
    static constexpr int childCount = 4;

    // Splits into four children and hands every triangle to each child it overlaps; a child with
    // more than `minimum` triangles is split again (depth - 2) while depth - 1 is above 0.
    void split(const std::vector<Vector3>& positions, int depth, size_t minimum);
    // The first hit in a walk over the leaves the segment origin .. origin + 100·direction
    // crosses, children in order; a leaf tries each triangle with the ray and then with the ray
    // moved by (+0.01, 0, +0.01) and (-0.01, 0, -0.01), which closes cracks between neighbours.
    bool collect(const std::vector<Vector3>& positions, const Vector3& origin, const Vector3& direction,
                 std::vector<PickHit>& hits) const;

    BoundingBox box;
    std::array<std::unique_ptr<PickNode>, childCount> children;
    bool isLeaf = true;
    std::vector<PickTriangle> triangles;
};

} // namespace vx
