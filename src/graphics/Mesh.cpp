/*
 * Draws, picks and stores a triangle mesh whose dictionary cuts one vertex and one index buffer
 * into submeshes. submit enqueues each submesh under its index with the material its materialId
 * selects, and render draws the submesh of that index. The materials in use are resolved from the
 * definitions by onRestored and may later be swapped for variants, while the definitions are what
 * gets written. Code that reads geometry locks the buffers through VertexReader and IndexReader,
 * which unlock them on leaving the scope.
 */
#include "graphics/Mesh.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/ObjectArray.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "graphics/Boneyard.h"
#include "graphics/Device.h"
#include "graphics/IndexBufferFactory.h"
#include "graphics/IndexReader.h"
#include "graphics/Lines.h"
#include "graphics/Renderer.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/VertexReader.h"
#include "graphics/materials/Effect.h"

#include <limits>

namespace vx {

Mesh::Mesh(std::shared_ptr<VertexBuffer> vertexBuffer, std::shared_ptr<IndexBuffer> indexBuffer, MeshDictionary dictionary,
           std::vector<std::shared_ptr<MaterialDefinition>> materialDefinitions)
    : vertexBuffer_(std::move(vertexBuffer))
    , indexBuffer_(std::move(indexBuffer))
    , dictionary_(std::move(dictionary))
    , materialDefinitions_(std::move(materialDefinitions))
{
}

bool Mesh::render(int item)
{
    const auto& submeshes = dictionary_.submeshes;
    // An item without a submesh is passed over and still reported as true, as is a mesh that
    // cannot be bound.
    if (item < 0 || static_cast<size_t>(item) >= submeshes.size())
        return true;
    auto* device = Device::instance()->device();
    if (!device || !vertexBuffer_ || !indexBuffer_ || !vertexBuffer_->apply() || !indexBuffer_->apply())
        return true;
    const Submesh& s = submeshes[static_cast<size_t>(item)];
    // The indices count from the start of the vertex buffer, as checkGeometry also takes them;
    // minVert and vertRange state the span they use.
    device->drawIndexedPrimitive(platform::PrimitiveType::TriangleList, 0, static_cast<uint32_t>(s.minVert),
                                 static_cast<uint32_t>(s.vertRange), static_cast<uint32_t>(s.start),
                                 static_cast<uint32_t>(s.faceCount));
    return true;
}

void Mesh::submit(Renderer& renderer, float depth)
{
    if (!visible_)
        return;
    renderer.setSubmitter(*this, renderType_);
    const auto& submeshes = dictionary_.submeshes;
    for (size_t i = 0; i < submeshes.size(); ++i) {
        // A negative id turns into a huge size_t and so fails the range test below as well.
        const auto id = static_cast<size_t>(submeshes[i].materialId);
        // A mesh whose materials were never resolved has nothing to draw its parts with.
        if (id < materials_.size())
            renderer.enqueue(static_cast<int>(i), materials_[id], depth);
    }
}

bool Mesh::intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal)
{
    // Once built, the pick data answers alone: a miss there is not tried again on the buffers, and
    // later changes to the buffers are not seen until buildPickData runs again.
    if (pickData_)
        return pickData_->intersectRay(origin, direction, hitPoint, hitNormal);
    return intersectTriangles(origin, direction, hitPoint, hitNormal);
}

// Tests the triangles of all submeshes one by one and keeps the nearest hit. On a miss hitPoint
// and hitNormal are left as they were.
bool Mesh::intersectTriangles(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal)
{
    if (!vertexBuffer_ || !indexBuffer_)
        return false;
    VertexReader vertices(*vertexBuffer_);
    int offset = 0;
    const bool hasPosition = vertices.find(platform::DeclUsage::Position, offset);
    ASSERT(hasPosition, "no pos in vb");
    IndexReader indices(*indexBuffer_);
    if (!hasPosition || !vertices.readable() || !indices.readable())
        return false;
    float best = std::numeric_limits<float>::max();
    bool hit = false;
    const int vertexCount = vertices.count();
    const int indexCount = indices.count();
    for (const Submesh& s : dictionary_.submeshes) {
        for (int k = 0; k < s.faceCount; ++k) {
            // With start 6, triangle k = 2 uses the indices at 12, 13 and 14.
            const int first = s.start + 3 * k;
            // Restored meshes are checked; these guards keep meshes built in code safe too.
            if (first < 0 || first + 2 >= indexCount)
                break;
            const int a = indices[first], b = indices[first + 1], c = indices[first + 2];
            // Only this triangle is skipped; the rest of the submesh is still tried.
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
                continue;
            const Vector3 p0 = vertices.at(a, offset);
            const Vector3 p1 = vertices.at(b, offset);
            const Vector3 p2 = vertices.at(c, offset);
            RayTriangleHit found;
            // The strict comparison keeps the first of two hits at equal distance. Hits at 5, 3
            // and 4 leave the one at 3.
            if (intersectRayTriangle(origin, direction, p0, p1, p2, found) && found.distance < best) {
                best = found.distance;
                const PickHit result = MeshData::hitOnTriangle(p0, p1, p2, found);
                hitPoint = result.point;
                hitNormal = result.normal;
                hit = true;
            }
        }
    }
    return hit;
}

bool Mesh::buildPickData()
{
    if (!vertexBuffer_ || !indexBuffer_)
        return false;
    auto data = MeshData::build(*vertexBuffer_, *indexBuffer_);
    if (!data) {
        Trace::print("unable to copy the mesh for picking");
        return false;
    }
    data->buildTree();
    // Stored only after the tree is built, so a failed build leaves earlier pick data in place.
    pickData_ = std::move(data);
    return true;
}

// Runs ask on each resolved material and puts the variant it gives in the same slot, so materialId
// still selects the right entry. A material stays as it is when ask returns false or gives no
// variant. The definitions are not touched, so a swap does not change what is written.
template <class Ask>
void Mesh::swapMaterials(Ask ask)
{
    for (Effect*& material : materials_) {
        Effect* variant = nullptr;
        if (material && ask(*material, variant) && variant)
            material = variant;
    }
}

void Mesh::setPlayerColor(int playerColor)
{
    // The variant is asked of the material now in the slot, not of the definition's, so the three
    // setters build on each other's results.
    swapMaterials([&](Effect& m, Effect*& out) { return m.playerVariant(playerColor, out); });
}

void Mesh::setDimmed(bool dimmed)
{
    swapMaterials([&](Effect& m, Effect*& out) { return m.dimVariant(dimmed, out); });
}

void Mesh::setTinted(bool tinted)
{
    swapMaterials([&](Effect& m, Effect*& out) { return m.tintVariant(tinted, out); });
}

// Makes one blue line per vertex, from its position to position plus normal: a vertex at (1, 0, 0)
// with normal (0, 1, 0) gives a line to (1, 1, 0). The lines are a snapshot and do not follow
// later changes to the vertices.
std::shared_ptr<Drawable> Mesh::createNormalsDrawable()
{
    if (!vertexBuffer_)
        return nullptr;
    VertexReader vertices(*vertexBuffer_);
    int position = 0;
    int normal = 0;
    if (!vertices.find(platform::DeclUsage::Position, position) || !vertices.find(platform::DeclUsage::Normal, normal) ||
        !vertices.readable()) {
        Trace::print("no position or normal for the normals of %s", name_.c_str());
        return nullptr;
    }
    auto lines = std::make_shared<Lines>();
    lines->segments.reserve(static_cast<size_t>(vertices.count()));
    for (int i = 0; i < vertices.count(); ++i) {
        const Vector3 from = vertices.at(i, position);
        lines->segments.push_back({from, from + vertices.at(i, normal), {0.0f, 0.0f, 1.0f, 1.0f}});
    }
    lines->dirty = true;
    return lines;
}

void Mesh::boneMatrix(const Boneyard* bones, int index, Matrix43& out) const
{
    // Without bones, or without a matrix for the index, the identity is given, so out is set in
    // each case.
    const Matrix43* matrix = bones ? bones->get(index) : nullptr;
    out = matrix ? *matrix : Matrix43::identity();
}

bool Mesh::writeMeshKeys(ScopedWriter& writer)
{
    bool ok = true;
    if (vertexBuffer_) {
        writer.writeKey("vertexBuffer");
        // The write stands before ok in the expression so that it runs even after an earlier
        // failure; the failure is still remembered.
        ok = vertexBuffer_->write(writer) && ok;
    }
    if (indexBuffer_) {
        writer.writeKey("indexBuffer");
        ok = indexBuffer_->write(writer) && ok;
    }
    writer.writeKey("dictionary");
    ok = dictionary_.write(writer) && ok;
    writer.writeKey("materials");
    writer.beginArray();
    for (const auto& definition : materialDefinitions_) {
        if (!definition)
            continue;
        writer.writeKey("material");
        // A defined material is stored by name only, others in full.
        if (definition->isDefined())
            writer.writeDefinedLabel(definition->getDefinedName(), true);
        else
            ok = definition->write(writer) && ok;
    }
    writer.endArray();
    return ok;
}

bool Mesh::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key == "vertexBuffer") {
        // A failed read leaves the member null, replacing any buffer held before.
        vertexBuffer_ = VertexBufferFactory::instance()->readVertexBuffer(reader, false);
        return vertexBuffer_ != nullptr;
    }
    if (key == "indexBuffer") {
        indexBuffer_ = IndexBufferFactory::instance()->readIndexBuffer(reader);
        return indexBuffer_ != nullptr;
    }
    if (key == "dictionary")
        return dictionary_.restore(reader);
    if (key == "materials")
        return readObjectArray(reader, "material", materialDefinitions_);
    // Keys that are not about geometry or materials are left to the base class, which also decides
    // whether they are unknown.
    return Drawable::restoreKey(key, reader, unknownKey);
}

bool Mesh::onRestored()
{
    // A null definition still gets a null entry, so that materialId means the same position in
    // both lists. Rebuilding the list also undoes earlier swaps to variants.
    materials_.clear();
    for (const auto& definition : materialDefinitions_)
        materials_.push_back(definition ? definition->getMaterial() : nullptr);
    return true;
}

// Checks that each submesh stays inside the materials, the index buffer and its own stated vertex
// range. The first fault found is traced and refuses the whole mesh; one without submeshes passes
// even without buffers.
bool Mesh::checkGeometry() const
{
    const auto& submeshes = dictionary_.submeshes;
    if (submeshes.empty())
        return true;
    if (!vertexBuffer_ || !indexBuffer_) {
        Trace::print("mesh %s has submeshes but no vertex or index buffer", name_.c_str());
        return false;
    }
    // The sums are done in 64 bits: a faceCount of 1,000,000,000 means 3,000,000,000 indices, more
    // than an int holds.
    const int64_t vertexCount = vertexBuffer_->elementCount();
    const int64_t indexCount = indexBuffer_->indexCount();
    IndexReader indices(*indexBuffer_);
    if (!indices.readable()) {
        Trace::print("unable to read the indices of mesh %s", name_.c_str());
        return false;
    }
    for (size_t i = 0; i < submeshes.size(); ++i) {
        const Submesh& s = submeshes[i];
        const char* fault = nullptr;
        if (s.materialId < 0 || static_cast<size_t>(s.materialId) >= materialDefinitions_.size())
            fault = "materialId outside the materials";
        else if (s.start < 0 || s.faceCount < 0 || s.start + 3 * int64_t{s.faceCount} > indexCount)
            fault = "start or faceCount outside the indices";
        else if (s.minVert < 0 || s.vertRange < 0 || s.minVert + int64_t{s.vertRange} > vertexCount)
            fault = "minVert or vertRange outside the vertices";
        // Runs only when the ranges above have passed, which keeps start + k inside the index
        // buffer. With minVert 10 and vertRange 4, indices 10 to 13 are accepted.
        for (int64_t k = 0; !fault && k < 3 * int64_t{s.faceCount}; ++k) {
            const int index = indices[static_cast<int>(s.start + k)];
            if (index < s.minVert || index >= s.minVert + int64_t{s.vertRange})
                fault = "an index outside its vertex range";
        }
        if (fault) {
            Trace::print("mesh %s refused: submesh %zu has %s", name_.c_str(), i, fault);
            return false;
        }
    }
    return true;
}

// Rebuilds the bounds from the vertices the submeshes refer to, so unused vertices do not widen
// them. The positions may come from a buffer other than the mesh's own, but they are looked up
// with the mesh's indices. Without a buffer, positions or indices the bounds stay empty.
void Mesh::computeBoundsOf(VertexBuffer* positions)
{
    bounds_ = BoundingBox::empty();
    if (!positions)
        return;
    VertexReader vertices(*positions);
    int offset = 0;
    const bool hasPosition = vertices.find(platform::DeclUsage::Position, offset);
    ASSERT(hasPosition, "no pos in vb");
    if (!hasPosition || !indexBuffer_)
        return;
    IndexReader indices(*indexBuffer_);
    for (const Submesh& s : dictionary_.submeshes) {
        for (int k = 0; k < 3 * s.faceCount; ++k) {
            const int i = s.start + k;
            // The first bad index ends its submesh, while points already added stay in. Indices
            // that could not be locked count as 0, so this also stops any read from them.
            if (i < 0 || i >= indices.count() || indices[i] >= vertices.count())
                break;
            bounds_.addPoint(vertices.at(indices[i], offset));
        }
    }
}

} // namespace vx
