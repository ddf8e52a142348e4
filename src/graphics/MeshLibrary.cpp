/*
 * Supplies meshes by name and builds ribbon arrows along a curve. A name is looked up in the
 * cache, then among the built-in shapes, then as a file, and only a success is cached. The shapes
 * made in code all pass through buildStaticMesh, which fills fresh buffers and then runs
 * onRestored on the mesh. Arrows are sampled into points, widened into two strips and returned
 * without touching the cache.
 */
#include "graphics/MeshLibrary.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/ResourceName.h"
#include "brask/math/Geometry.h"
#include "graphics/IndexBufferFactory.h"
#include "graphics/StaticMesh.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/materials/TextureAlphaSiDef.h"
#include "graphics/materials/TextureDef.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vx {

namespace {

// Position and one texture coordinate: the vertices of the shapes built here.
struct TexturedVertex {
    float position[3];
    float uv[2];
};
// Vertices are copied into the buffer as raw bytes, so this layout must match the declaration in
// buildStaticMesh: 12 bytes for Float3 and 8 for Float2, with no padding.
static_assert(sizeof(TexturedVertex) == 20);

constexpr float arrowHeadLength = 3.0f;
constexpr float arrowHalfWidth = 1.5f;
constexpr float arrowMaxLength = 100000.0f;

// A StaticMesh named "quad" of these vertices and indices; the buffers hold at least
// vertexCount vertices and indexCount indices, those beyond the ones given zero. The mesh is
// restored as a file would be (checked, bounds, materials).
bool buildStaticMesh(const std::vector<TexturedVertex>& vertices, int vertexCount, const std::vector<uint16_t>& indices,
                     int indexCount, std::vector<Submesh> submeshes,
                     std::vector<std::shared_ptr<MaterialDefinition>> definitions, std::shared_ptr<Mesh>& out)
{
    VertexDeclaration declaration;
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    declaration.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
    // A count smaller than the data is raised to fit it, so that the copies below have room for
    // every element.
    vertexCount = std::max(vertexCount, static_cast<int>(vertices.size()));
    indexCount = std::max(indexCount, static_cast<int>(indices.size()));
    auto vb = VertexBufferFactory::instance()->createVertexBuffer(declaration, vertexCount, false, false);
    auto ib = IndexBufferFactory::instance()->createIndexBuffer(indexCount);
    if (!vb || !ib)
        return false;
    auto* v = static_cast<uint8_t*>(vb->lock(false));
    if (!v)
        return false;
    std::memset(v, 0, static_cast<size_t>(vb->sizeInBytes()));
    std::memcpy(v, vertices.data(), vertices.size() * sizeof(TexturedVertex));
    vb->unlock();
    uint16_t* i = ib->lock(false);
    if (!i)
        return false;
    std::fill(i, i + indexCount, uint16_t{0});
    std::copy(indices.begin(), indices.end(), i);
    ib->unlock();
    auto mesh = std::make_shared<StaticMesh>(std::move(vb), std::move(ib), MeshDictionary(std::move(submeshes)),
                                             std::move(definitions));
    mesh->setName("quad");
    if (!mesh->onRestored())
        return false;
    // Assigned last, so a failure on the way leaves the caller's pointer as it was.
    out = std::move(mesh);
    return true;
}

// Two vertices per point, across the ribbon, with u running back from the first point in lengths
// of the head; indices for each pair of neighbouring points.
void addStrip(const std::vector<Vector3>& points, const Vector3& side, std::vector<TexturedVertex>& vertices,
              std::vector<uint16_t>& indices)
{
    // Indices count from the vertices already present, which lets a second strip follow the first
    // in the same buffer. The 16-bit casts rely on the caller having limited the total number of
    // vertices.
    const auto first = static_cast<uint16_t>(vertices.size());
    float along = 0.0f;
    for (size_t j = 0; j < points.size(); ++j) {
        if (j > 0)
            along += (points[j] - points[j - 1]).length();
        // A point 1.5 units along gets u = -0.5 and one 6 units along gets -2, so the texture
        // spans 3 units whatever the spacing of the points.
        const float u = -along / arrowHeadLength;
        const Vector3 left = points[j] - side;
        const Vector3 right = points[j] + side;
        vertices.push_back({{left.x, left.y, left.z}, {u, 0.0f}});
        vertices.push_back({{right.x, right.y, right.z}, {u, 1.0f}});
    }
    // Written as j + 1 < size because size - 1 would wrap around for an empty strip, which an
    // arrow without a tail passes in.
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        const auto b = static_cast<uint16_t>(first + 2 * j);
        // Left points have even offsets and right points odd ones. For b = 0 the triangles are (0,
        // 3, 2) and (0, 1, 3), both wound the same way.
        indices.insert(indices.end(), {b, static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 2), b,
                                       static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 3)});
    }
}

} // namespace

bool MeshLibrary::getMesh(const std::string& name, std::shared_ptr<Mesh>& out)
{
    if (const auto found = cache_.find(name); found != cache_.end()) {
        auto copy = std::dynamic_pointer_cast<Mesh>(std::shared_ptr<Persistable>(found->second->clone()));
        if (!copy) {
            Trace::print("error cloning mesh");
            return false;
        }
        out = std::move(copy);
        return true;
    }
    std::shared_ptr<Mesh> made;
    // Built-in names go first, so a file called quad.msh is tried only if building the shape
    // fails.
    if (!createBuiltinMesh(name, made) && !loadMesh(name, made))
        return false;
    Trace::print("adding mesh to cache");
    // The first caller and the cache hold the same instance, and later copies are cloned from it
    // in whatever state it is then.
    cache_.emplace(name, made);
    out = std::move(made);
    return true;
}

bool MeshLibrary::loadMesh(const std::string& name, std::shared_ptr<Mesh>& out)
{
    // Mesh names come from definitions and visual files: only plain names become paths.
    if (!ResourceName::isValidName(name)) {
        Trace::print("invalid mesh name %s", name.c_str());
        return false;
    }
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::instance()->openReader(reader, ArchiveManager::Meshes, name + ".msh") || !reader)
        return false;
    auto mesh = std::make_shared<StaticMesh>();
    if (!mesh->restore(*reader)) {
        Trace::print("mesh %s.msh failed to restore", name.c_str());
        return false;
    }
    out = std::move(mesh);
    return true;
}

bool MeshLibrary::createBuiltinMesh(const std::string& name, std::shared_ptr<Mesh>& out)
{
    if (name != "quad" && name != "selected")
        return false;
    // A rectangle 20 wide and 10 high that stands on y = 0, centred on x = 0, with v running
    // downwards from the top edge.
    const std::vector<TexturedVertex> vertices = {
        {{-10.0f, 10.0f, 0.0f}, {0.0f, 0.0f}},
        {{10.0f, 10.0f, 0.0f}, {1.0f, 0.0f}},
        {{10.0f, 0.0f, 0.0f}, {1.0f, 1.0f}},
        {{-10.0f, 0.0f, 0.0f}, {0.0f, 1.0f}},
    };
    return buildStaticMesh(vertices, 4, {0, 1, 2, 0, 2, 3}, 6, {Submesh{0, 4, 0, 2, 0}},
                           {std::make_shared<TextureDef>("fury.jpg")}, out);
}

bool MeshLibrary::createArrowMesh(const Vector3& control, const Vector3& head, const Vector3& tail, int segments,
                                  bool pursuit, std::shared_ptr<Mesh>& out)
{
    // Must precede the computation of step, which divides by segments.
    if ((head - tail).length() > arrowMaxLength || segments < 1) {
        Trace::print("bad point for createArrow");
        return false;
    }
    auto curve = [&](float t) { return quadraticBezier(tail, control, head, t); };
    const float step = 1.0f / static_cast<float>(segments);

    // The head: the first 3 units of curve from the head end, the last step cut to fit.
    std::vector<Vector3> headPoints = {curve(1.0f)};
    float t = 1.0f - step;
    float along = 0.0f;
    Vector3 last = headPoints.front();
    for (bool complete = false; !complete;) {
        Vector3 p = curve(t);
        t -= step;
        if (t < 0.0f)
            break;
        float d = (p - last).length();
        // Lengths are measured along the straight lines between samples. Since along is still
        // below 3 here, passing this test means d is above zero and rest / d is well defined.
        if (along + d >= arrowHeadLength) {
            const float rest = arrowHeadLength - along;
            p = last + (p - last).normalized() * rest;
            // t already lies one step beyond the sample p, so the unused share of the step is
            // given back to keep it one step beyond the cut. With step = 0.1, d = 2 and rest =
            // 0.5, t grows by 0.075.
            t += (1.0f - rest / d) * step;
            d = rest;
            complete = true;
        }
        headPoints.push_back(p);
        along += d;
        last = p;
    }
    // The tail: from the cut to the tail end. The curve is never sampled before the tail end,
    // where it would run past it and fold back.
    std::vector<Vector3> tailPoints;
    if (t > 0.0f) {
        // Repeats the cut point so that the two ribbons meet there; the tail needs its own
        // vertices because its u starts again at 0.
        tailPoints.push_back(last);
        t -= step;
        // The body runs at least once, so a tail has three points or more. The end point may occur
        // twice, which only adds triangles without area.
        do {
            tailPoints.push_back(curve(std::max(t, 0.0f)));
            t -= step;
        } while (t > 0.0f);
        tailPoints.push_back(curve(0.0f));
    }

    // 16-bit indices reach 65536 vertices.
    if (2 * (headPoints.size() + tailPoints.size()) + 8 > 65536) {
        Trace::print("too many segments for createArrow: %d", segments);
        return false;
    }
    const Vector3 chord = head - tail;
    // Horizontal and at right angles to the chord: a chord of (0, 0, 10) gives (1.5, 0, 0). The
    // same offset serves every point, so the ribbon does not turn with the curve.
    const Vector3 side = Vector3(chord.z, 0.0f, -chord.x).normalized() * arrowHalfWidth;
    std::vector<TexturedVertex> vertices;
    std::vector<uint16_t> indices;
    addStrip(headPoints, side, vertices, indices);
    addStrip(tailPoints, side, vertices, indices);

    const int k = static_cast<int>(headPoints.size());
    const int m = static_cast<int>(tailPoints.size());
    // Each strip of n points has 2n vertices and 2n - 2 triangles. With k = 4 and m = 5 the head
    // takes 8 vertices and 18 indices, and the tail starts at vertex 8 and index 18 with 8
    // triangles.
    std::vector<Submesh> submeshes = {{0, 2 * k, 0, 2 * k - 2, 0}};
    if (m > 0)
        submeshes.push_back({2 * k, 2 * m, 3 * (2 * k - 2), 2 * m - 2, 1});
    std::vector<std::shared_ptr<MaterialDefinition>> definitions = {
        std::make_shared<TextureAlphaSiDef>(pursuit ? "pursuithead.tga" : "targethead.tga"),
        std::make_shared<TextureAlphaSiDef>(pursuit ? "pursuittail.tga" : "targettail.tga"),
    };
    // The 8 spare vertices match the 8 in the limit check above. Without a tail the term 3 * (2 *
    // m - 2) is -6, and the 8 spare indices still keep the count above what the head needs.
    return buildStaticMesh(vertices, 2 * k + 2 * m + 8, indices, 3 * (2 * k - 2) + 3 * (2 * m - 2) + 8,
                           std::move(submeshes), std::move(definitions), out);
}

} // namespace vx
