/*
 * Copies device buffers into system memory and answers ray picks from the copy. Positions are read
 * before triangles, because each index is checked against the number of positions. buildTree must
 * run before intersectRay, which reports a miss while there is no root. The tree walk collects
 * candidate hits, and the one nearest to the ray's origin wins.
 */
#include "graphics/MeshData.h"

#include "brask/Trace.h"
#include "graphics/IndexReader.h"
#include "graphics/VertexReader.h"

namespace vx {

namespace {

constexpr int treeDepth = 5;
constexpr size_t splitAbove = 8;

} // namespace

std::shared_ptr<MeshData> MeshData::build(VertexBuffer& vertices, IndexBuffer& indices)
{
    auto data = std::make_shared<MeshData>();
    {
        VertexReader reader(vertices);
        int offset = 0;
        if (!reader.readable() || !reader.find(platform::DeclUsage::Position, offset))
            return nullptr;
        data->positions.reserve(static_cast<size_t>(reader.count()));
        for (int i = 0; i < reader.count(); ++i)
            data->positions.push_back(reader.at(i, offset));
    }
    IndexReader reader(indices);
    if (!reader.readable())
        return nullptr;
    const size_t vertexCount = data->positions.size();
    data->triangles.reserve(static_cast<size_t>(reader.count() / 3));
    // Stops before a partial triangle: with 8 indices i takes 0 and 3, and the last two are left
    // out.
    for (int i = 0; i + 2 < reader.count(); i += 3) {
        const PickTriangle t = {reader[i], reader[i + 1], reader[i + 2]};
        if (t[0] < vertexCount && t[1] < vertexCount && t[2] < vertexCount)
            data->triangles.push_back(t);
    }
    return data;
}

void MeshData::buildTree()
{
    root.reset();
    if (triangles.empty()) {
        Trace::print("optimized failed to hit");
        return;
    }
    root = std::make_unique<PickNode>();
    root->triangles = triangles;
    // Seeded with a vertex that a triangle uses, so vertices outside every triangle never widen
    // the box.
    BoundingBox box(positions[triangles.front()[0]], positions[triangles.front()[0]]);
    for (const PickTriangle& t : triangles) {
        for (uint16_t index : t)
            box.addPoint(positions[index]);
    }
    root->box = box;
    root->split(positions, treeDepth, splitAbove);

    Vector3 point;
    Vector3 normal;
    if (intersectRay({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, point, normal))
        Trace::print("hit (%.3f, %.3f, %.3f) (%.3f, %.3f, %.3f)", point.x, point.y, point.z, normal.x, normal.y, normal.z);
    else
        Trace::print("optimized failed to hit");
}

bool MeshData::intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal) const
{
    std::vector<PickHit> hits;
    if (!root || !root->collect(positions, origin, direction, hits) || hits.empty()) {
        Trace::print("intersect false");
        return false;
    }
    const PickHit* best = &hits.front();
    float nearest = (best->point - origin).lengthSquared();
    for (const PickHit& hit : hits) {
        const float distance = (hit.point - origin).lengthSquared();
        // Squared distances order the hits as true distances would, and the strict comparison
        // keeps the earlier hit on a tie.
        if (distance < nearest) {
            nearest = distance;
            best = &hit;
        }
    }
    hitPoint = best->point;
    hitNormal = best->normal;
    return true;
}

PickHit MeshData::hitOnTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const RayTriangleHit& hit)
{
    PickHit result;
    // u weights p1, v weights p2 and p0 gets the rest: u = 0.25 and v = 0.5 give 0.25 p0 + 0.25 p1
    // + 0.5 p2.
    result.point = p0 * (1.0f - hit.u - hit.v) + p1 * hit.u + p2 * hit.v;
    result.normal = cross(p1 - p0, p2 - p0);
    result.normal.normalize();
    return result;
}

} // namespace vx
