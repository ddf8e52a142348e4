/*
 * Builds simple textured meshes in code: boxes, blocks, flat grids and hexagonal prisms. Each
 * shape function fills a local Shape with vertices and indices, and Shape's build copies them into
 * new buffers and wraps these in a StaticMesh with a single material. Triangles are wound
 * clockwise as seen from the front, and faces that meet at an angle keep separate vertices, so
 * that each has its own flat normal. The result can be null, so callers have to check it.
 */
#include "MeshShapes.h"

#include "graphics/IndexBufferFactory.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/materials/PlayerDef.h"
#include "graphics/materials/TextureDef.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace vx::tools {

namespace {

// A painted shape starts neutral: the figure takes its owner's colour when it is shown.
std::shared_ptr<MaterialDefinition> material(const std::string& texture, bool playerPainted)
{
    if (playerPainted)
        return std::make_shared<PlayerDef>(texture, 0);
    return std::make_shared<TextureDef>(texture);
}

struct ShapeVertex {
    Vector3 position;
    Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

// Geometry gathered for one mesh. Three indices make a triangle, each a position in vertices;
// being 16-bit they reach 65536 vertices, a bound the shapes below stay within.
struct Shape {
    std::vector<ShapeVertex> vertices;
    std::vector<uint16_t> indices;

    // A square face around `centre` facing `normal`, `up` on screen when seen from outside; the
    // texture's top edge along `up`.
    void addFace(const Vector3& centre, const Vector3& normal, const Vector3& up, float half)
    {
        addRect(centre, normal, up, half, half);
    }
    // A rectangular face: `halfRight` across, `halfUp` along `up`; the whole texture on it.
    void addRect(const Vector3& centre, const Vector3& normal, const Vector3& up, float halfRight, float halfUp)
    {
        // normal and up must be perpendicular unit vectors, or the rectangle comes out skewed or
        // the wrong size. Normal -z with up y gives +x, so the corners below run bottom left, top
        // left, top right, bottom right: clockwise from outside.
        const Vector3 right = cross(normal, up);
        // Taken before the corners are added, so it names the first of them: a shape's second face
        // gets base 4 and the triangles 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<uint16_t>(vertices.size());
        vertices.push_back({centre - right * halfRight - up * halfUp, normal, 0.0f, 1.0f});
        vertices.push_back({centre - right * halfRight + up * halfUp, normal, 0.0f, 0.0f});
        vertices.push_back({centre + right * halfRight + up * halfUp, normal, 1.0f, 0.0f});
        vertices.push_back({centre + right * halfRight - up * halfUp, normal, 1.0f, 1.0f});
        addQuad(base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3));
    }
    // Two triangles of corners given clockwise as seen from the front.
    void addQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }

    // Null when a buffer cannot be created or locked, or when the finished mesh's onRestored
    // fails.
    std::shared_ptr<StaticMesh> build(const std::string& texture, bool playerPainted = false) const
    {
        // These elements must keep the order and size of the eight floats written per vertex
        // below, 32 bytes in all.
        VertexDeclaration declaration;
        declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
        declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Normal);
        declaration.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
        const int vertexCount = static_cast<int>(vertices.size());
        const int indexCount = static_cast<int>(indices.size());
        auto vb = VertexBufferFactory::instance()->createVertexBuffer(declaration, vertexCount, false, false);
        auto ib = IndexBufferFactory::instance()->createIndexBuffer(indexCount);
        if (!vb || !ib)
            return nullptr;
        auto* out = static_cast<float*>(vb->lock(false));
        uint16_t* index = ib->lock(false);
        if (!out || !index)
            return nullptr;
        for (const ShapeVertex& s : vertices) {
            // Gathered field by field, so the buffer's layout does not depend on how ShapeVertex
            // is laid out in memory.
            const float vertex[8] = {s.position.x, s.position.y, s.position.z, s.normal.x, s.normal.y, s.normal.z, s.u, s.v};
            std::memcpy(out, vertex, sizeof vertex);
            out += 8;
        }
        vb->unlock();
        std::memcpy(index, indices.data(), indices.size() * sizeof(uint16_t));
        ib->unlock();
        auto mesh = std::make_shared<StaticMesh>(std::move(vb), std::move(ib),
                                                 MeshDictionary({Submesh{0, vertexCount, 0, indexCount / 3, 0}}),
                                                 std::vector<std::shared_ptr<MaterialDefinition>>{material(texture, playerPainted)});
        return mesh->onRestored() ? mesh : nullptr;
    }
};

} // namespace

std::shared_ptr<StaticMesh> MeshShapes::box(float half, const std::string& texture)
{
    Shape shape;
    const Vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    shape.addFace(-z * half, -z, y, half);
    shape.addFace(z * half, z, y, half);
    shape.addFace(-x * half, -x, y, half);
    shape.addFace(x * half, x, y, half);
    // y is parallel to this normal and would make the cross product zero, so z serves as up here
    // and -z below; +x is then on the right in both faces.
    shape.addFace(y * half, y, z, half);
    shape.addFace(-y * half, -y, -z, half);
    return shape.build(texture);
}

std::shared_ptr<StaticMesh> MeshShapes::block(const Vector3& half, const Vector3& centre, const std::string& texture,
                                              bool playerPainted)
{
    Shape shape;
    const Vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Each face takes the half extents of the two axes it spans. With half (1, 2, 3) the x faces
    // lie 1 from the centre and reach 3 across and 2 up.
    shape.addRect(centre - z * half.z, -z, y, half.x, half.y);
    shape.addRect(centre + z * half.z, z, y, half.x, half.y);
    shape.addRect(centre - x * half.x, -x, y, half.z, half.y);
    shape.addRect(centre + x * half.x, x, y, half.z, half.y);
    shape.addRect(centre + y * half.y, y, z, half.x, half.z);
    shape.addRect(centre - y * half.y, -y, -z, half.x, half.z);
    return shape.build(texture, playerPainted);
}

std::shared_ptr<StaticMesh> MeshShapes::plane(float half, int cells, const std::string& texture)
{
    // 255 cells give 256 x 256 = 65536 vertices, the last at index 65535, the most a 16-bit index
    // can name.
    if (cells < 1 || cells > 255)
        return nullptr;
    Shape shape;
    const float step = 2.0f * half / static_cast<float>(cells);
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(cells);
            const float v = static_cast<float>(row) / static_cast<float>(cells);
            // With half 10 and 4 cells the step is 5: the first vertex is (-10, 0, 10) with
            // texture 0, 0 and the last (10, 0, -10) with 1, 1.
            shape.vertices.push_back({{-half + step * static_cast<float>(column), 0.0f, half - step * static_cast<float>(row)},
                                      {0, 1, 0}, u, v});
        }
    }
    // Seen from above, +x is right and +z up; rows run down the screen.
    const int stride = cells + 1;
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            // With 4 cells the stride is 5, so row 1, column 2 has topLeft 7 and bottomLeft 12 and
            // becomes the quad 12, 7, 8, 13.
            const auto topLeft = static_cast<uint16_t>(row * stride + column);
            const auto bottomLeft = static_cast<uint16_t>(topLeft + stride);
            shape.addQuad(bottomLeft, topLeft, static_cast<uint16_t>(topLeft + 1), static_cast<uint16_t>(bottomLeft + 1));
        }
    }
    return shape.build(texture);
}

// The prism stands on y = 0 and rises to height, unlike box, which is centred on the origin.
// radius is measured to the corners, the first of which lies on +x, and must not be zero, as the
// caps' texture coordinates are divided by it.
std::shared_ptr<StaticMesh> MeshShapes::hexPrism(float radius, float height, const std::string& texture,
                                                 bool playerPainted)
{
    Shape shape;
    Vector3 corners[6];
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
        corners[i] = {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
    }
    // The caps: a fan around the centre, clockwise from outside (angles run anticlockwise seen
    // from above).
    for (const bool top : {true, false}) {
        const Vector3 normal(0, top ? 1.0f : -1.0f, 0);
        const float y = top ? height : 0.0f;
        const auto centre = static_cast<uint16_t>(shape.vertices.size());
        shape.vertices.push_back({{0, y, 0}, normal, 0.5f, 0.5f});
        for (const Vector3& c : corners)
            shape.vertices.push_back({{c.x, y, c.z}, normal, 0.5f + 0.5f * c.x / radius, 0.5f - 0.5f * c.z / radius});
        for (uint16_t i = 0; i < 6; ++i) {
            const auto a = static_cast<uint16_t>(centre + 1 + i);
            const auto b = static_cast<uint16_t>(centre + 1 + (i + 1) % 6);
            // Seen from below the corners run the other way round, so the bottom cap swaps a and b
            // to stay clockwise from outside.
            shape.indices.insert(shape.indices.end(), {centre, top ? b : a, top ? a : b});
        }
    }
    for (int i = 0; i < 6; ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % 6];
        // The middle of an edge lies straight out from the axis, so its direction is the side's
        // normal; the corners' y of 0 keeps it horizontal.
        const Vector3 normal = ((a + b) * 0.5f).normalized();
        const auto base = static_cast<uint16_t>(shape.vertices.size());
        shape.vertices.push_back({a, normal, 0.0f, 1.0f});
        shape.vertices.push_back({a + Vector3(0, height, 0), normal, 0.0f, 0.0f});
        shape.vertices.push_back({b + Vector3(0, height, 0), normal, 1.0f, 0.0f});
        shape.vertices.push_back({b, normal, 1.0f, 1.0f});
        shape.addQuad(base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3));
    }
    return shape.build(texture, playerPainted);
}

} // namespace vx::tools
