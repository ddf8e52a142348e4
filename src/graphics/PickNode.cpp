/*
 * Builds and searches a tree that narrows a pick ray down to a few triangles. A call to split
 * hands a node's triangles to four children, and collect later descends through the boxes the
 * ray's segment crosses and tests the triangles in the leaves it reaches. Box and triangles must
 * be set before split, and both methods need the same positions, since a triangle is only three
 * indices into them.
 */
#include "graphics/PickNode.h"

#include "brask/Trace.h"
#include "brask/math/Intersection.h"
#include "graphics/MeshData.h"

namespace vx {

void PickNode::split(const std::vector<Vector3>& positions, int depth, size_t minimum)
{
    // The node called on is split whatever the depth, which limits only what follows: with depth 5
    // its children may split with 3 and the grandchildren with 1, whose own children stay leaves
    // because 1 - 1 is not above 0.
    const Vector3 mid = (box.min + box.max) * 0.5f;
    const BoundingBox boxes[childCount] = {
        {{box.min.x, box.min.y, mid.z}, {mid.x, box.max.y, box.max.z}},
        {{mid.x, box.min.y, mid.z}, {box.max.x, box.max.y, box.max.z}},
        {{box.min.x, box.min.y, box.min.z}, {mid.x, box.max.y, mid.z}},
        {{mid.x, box.min.y, box.min.z}, {box.max.x, box.max.y, mid.z}},
    };
    for (int i = 0; i < childCount; ++i) {
        auto child = std::make_unique<PickNode>();
        child->box = boxes[i];
        const Vector3 centre = (child->box.min + child->box.max) * 0.5f;
        const Vector3 half = (child->box.max - child->box.min) * 0.5f;
        for (const PickTriangle& t : triangles) {
            if (BoundingBox::triangleBoxOverlap(centre, half, {positions[t[0]], positions[t[1]], positions[t[2]]}))
                child->triangles.push_back(t);
        }
        children[static_cast<size_t>(i)] = std::move(child);
    }
    // Cleared only now, as the overlap tests of all four children read the full list.
    triangles.clear();
    triangles.shrink_to_fit();
    isLeaf = false;
    for (auto& child : children) {
        child->isLeaf = true;
        if (depth - 1 > 0 && child->triangles.size() > minimum)
            child->split(positions, depth - 2, minimum);
    }
}

bool PickNode::collect(const std::vector<Vector3>& positions, const Vector3& origin, const Vector3& direction,
                       std::vector<PickHit>& hits) const
{
    const Vector3 centre = (box.min + box.max) * 0.5f;
    const Vector3 half = (box.max - box.min) * 0.5f;
    if (!segmentBoxOverlap(origin, origin + direction * 100.0f, centre, half))
        return false;
    if (!isLeaf) {
        // Stops at the first child with a hit, so one call adds at most one entry to hits, and
        // that need not be the nearest.
        for (const auto& child : children) {
            if (child && child->collect(positions, origin, direction, hits))
                return true;
        }
        return false;
    }
    if (triangles.empty())
        Trace::print("no faces");
    const Vector3 shift(0.01f, 0.0f, 0.01f);
    const Vector3 origins[3] = {origin, origin + shift, origin - shift};
    for (const PickTriangle& t : triangles) {
        const Vector3& p0 = positions[t[0]];
        const Vector3& p1 = positions[t[1]];
        const Vector3& p2 = positions[t[2]];
        for (const Vector3& from : origins) {
            RayTriangleHit hit;
            if (intersectRayTriangle(from, direction, p0, p1, p2, hit)) {
                hits.push_back(MeshData::hitOnTriangle(p0, p1, p2, hit));
                return true;
            }
        }
    }
    Trace::print("triangle test failed");
    return false;
}

} // namespace vx
