#pragma once

#include "brask/math/Intersection.h"
#include "brask/math/Vector3.h"
#include "graphics/PickNode.h"

#include <memory>
#include <vector>

namespace vx {

class IndexBuffer;
class VertexBuffer;

// A system-memory copy of a mesh's positions and triangles with the pick tree over them, so
// that picking never locks a device buffer. Meshes that share buffers share it.
class MeshData {
public:
    // Copies every vertex's position and the whole index buffer as one triangle list (submesh
    // ranges play no part; indices past the last whole triangle form none). Triangles naming a
    // vertex the buffer does not have are dropped. Null when the buffers cannot be read or the
    // vertices have no position.
    static std::shared_ptr<MeshData> build(VertexBuffer& vertices, IndexBuffer& indices);

    // Builds the tree (the root always split once, at most three levels below it, more than 8
    // triangles to split a node) and traces a test pick from (0, 1, 0) straight down. A mesh
    // without triangles gets no tree: every pick misses.
    void buildTree();
    // The nearest of the hits the tree walk collects (the walk stops at its first hit, in child
    // order). A miss traces "intersect false".
    bool intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal) const;

    // The point of a ray hit on p0, p1, p2 and the normal (p1 - p0) × (p2 - p0), unit length
    // unless it is zero.
    static PickHit hitOnTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const RayTriangleHit& hit);

    std::vector<Vector3> positions;
    std::vector<PickTriangle> triangles;
    std::unique_ptr<PickNode> root;
};

} // namespace vx
