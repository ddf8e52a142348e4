/*
 * Skins a mesh on the CPU. Restoring reads the bone names and the bind pose, checks the vertex
 * elements and submeshes, then makes a device buffer of the same declaration and size. An update
 * locks both buffers, blends each bind-pose vertex by its four bone matrices and writes the result
 * to the device buffer. The bind pose is only read there, so errors do not build up from frame to
 * frame. For writing, checking and measuring the mesh, the bind pose takes the place of the device
 * buffer.
 */
#include "graphics/SkinnedMesh.h"

#include "brask/Trace.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "brask/math/RotateVector.h"
#include "graphics/Boneyard.h"
#include "graphics/VertexBufferFactory.h"

#include <array>
#include <cstring>

namespace vx {

VX_REGISTER_PERSISTABLE(SkinnedMesh)

namespace {

// The offset of the usage's first element when it holds at least `bytes` inside the vertex.
bool findFitting(const VertexDeclaration& declaration, uint8_t usage, int bytes, int& offset)
{
    // The element must end inside the vertex: 8 bytes of texture coordinate at offset 44 fit a
    // 52-byte vertex (44 + 8 = 52), but at offset 48 they do not.
    if (!declaration.findElement(usage, 0, offset) || offset < 0 || offset + bytes > declaration.vertexSize())
        return false;
    // Fitting in the vertex is not enough, as the bytes could belong to the next element. The
    // declared type must hold them too: a Float2 position has 8 bytes and is refused when 12 are
    // wanted.
    for (const VertexElement& e : declaration.elements()) {
        if (e.usage == usage)
            return VertexDeclaration::elementSize(e.type) >= bytes;
    }
    return false;
}

Vector3 readVector(const uint8_t* vertex, int offset)
{
    // Copying the bytes avoids any demand on the alignment of the vertex data.
    float f[3];
    std::memcpy(f, vertex + offset, sizeof f);
    return {f[0], f[1], f[2]};
}

void writeVector(uint8_t* vertex, int offset, const Vector3& v)
{
    const float f[3] = {v.x, v.y, v.z};
    std::memcpy(vertex + offset, f, sizeof f);
}

} // namespace

SkinnedMesh::SkinnedMesh(std::shared_ptr<VertexBuffer> bindVertices, std::shared_ptr<IndexBuffer> indexBuffer,
                         MeshDictionary dictionary, std::vector<std::shared_ptr<MaterialDefinition>> materialDefinitions)
    : Mesh(nullptr, std::move(indexBuffer), std::move(dictionary), std::move(materialDefinitions))
    , bindVertices_(std::move(bindVertices))
{
}

SkinnedMesh::SkinnedMesh(const SkinnedMesh& other)
    : Mesh(other)
    , boneNames_(other.boneNames_)
    , bindVertices_(other.bindVertices_)
{
    // The base copy shares the other mesh's device buffer and pick data. Both are dropped first
    // because createDeviceVertices returns early without a bind pose and would leave the shared
    // buffer in place. The new buffer holds no skinned vertices until the next update.
    vertexBuffer_.reset();
    pickData_.reset();
    createDeviceVertices();
}

bool SkinnedMesh::findLayout(const VertexDeclaration& declaration, Layout& layout)
{
    layout.stride = declaration.vertexSize();
    return findFitting(declaration, platform::DeclUsage::Position, 12, layout.position) &&
           findFitting(declaration, platform::DeclUsage::Normal, 12, layout.normal) &&
           findFitting(declaration, platform::DeclUsage::BlendIndices, 4, layout.blendIndices) &&
           findFitting(declaration, platform::DeclUsage::BlendWeight, 16, layout.blendWeights) &&
           findFitting(declaration, platform::DeclUsage::TexCoord, 8, layout.texCoord);
}

bool SkinnedMesh::update(float, const Boneyard* bones, int)
{
    // The loop below runs over the bind-pose count and writes as many device vertices, so unequal
    // counts would overrun one buffer. Here and in the checks that follow, a mesh that cannot be
    // skinned keeps its device vertices as they are and still returns true.
    if (!bindVertices_ || !vertexBuffer_ || bindVertices_->elementCount() != vertexBuffer_->elementCount())
        return true;
    Layout in;
    Layout out;
    if (!findLayout(bindVertices_->declaration(), in) || !findLayout(vertexBuffer_->declaration(), out))
        return true;
    const auto* source = static_cast<const uint8_t*>(bindVertices_->lock(true));
    if (!source)
        return true;
    auto* target = static_cast<uint8_t*>(vertexBuffer_->lock(false));
    if (!target) {
        bindVertices_->unlock();
        return true;
    }
    // Every vertex is expressed relative to bone 0: the visual draws the mesh with the matrix of
    // its bone. A bone without an entry counts as the identity.
    const Matrix43* rootEntry = bones ? bones->get(0) : nullptr;
    // With this inverse, bone 0 blends to its own matrix times its inverse, the identity, so
    // vertices bound wholly to it keep their bind position. Without any bones the vertices come
    // out in the bind pose.
    const Matrix43 toRoot = rootEntry ? Matrix43::invert(*rootEntry) : Matrix43::identity();
    std::array<Matrix43, maxBones> blended;
    // Marks the matrices already made in this call, so a bone shared by many vertices is
    // multiplied once. A byte index is at most 255, so it cannot leave the 256 entries.
    std::array<bool, maxBones> made{};
    const int count = bindVertices_->elementCount();
    for (int v = 0; v < count; ++v) {
        const uint8_t* from = source + static_cast<size_t>(v) * static_cast<size_t>(in.stride);
        uint8_t* to = target + static_cast<size_t>(v) * static_cast<size_t>(out.stride);
        const Vector3 position = readVector(from, in.position);
        const Vector3 normal = readVector(from, in.normal);
        uint8_t index[4];
        float weight[4];
        std::memcpy(index, from + in.blendIndices, sizeof index);
        std::memcpy(weight, from + in.blendWeights, sizeof weight);
        Vector3 skinnedPosition;
        Vector3 skinnedNormal;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = index[i];
            if (!made[b]) {
                const Matrix43* entry = bones ? bones->get(b) : nullptr;
                blended[b] = entry ? *entry * toRoot : toRoot;
                made[b] = true;
            }
            // A weighted sum of the point as each bone places it: x = 4 at weight 0.75 and x = 8
            // at weight 0.25 give 3 + 2 = 5. The weights are used as stored, so they must add up
            // to 1 or the point is scaled about the origin.
            skinnedPosition = skinnedPosition + blended[b].transformPoint(position) * weight[i];
            // Normals are turned but not translated, and the blended sum is not brought back to
            // unit length.
            skinnedNormal = skinnedNormal + rotated(blended[b], normal) * weight[i];
        }
        writeVector(to, out.position, skinnedPosition);
        writeVector(to, out.normal, skinnedNormal);
        // The blend indices and weights are not copied: their work is done once the vertex is
        // skinned.
        std::memcpy(to + out.texCoord, from + in.texCoord, 2 * sizeof(float));
    }
    vertexBuffer_->unlock();
    bindVertices_->unlock();
    return true;
}

void SkinnedMesh::boneMatrix(const Boneyard*, int, Matrix43& out) const
{
    out = Matrix43::identity();
}

void SkinnedMesh::createDeviceVertices()
{
    if (!bindVertices_)
        return;
    vertexBuffer_ = VertexBufferFactory::instance()->createVertexBuffer(bindVertices_->declaration(),
                                                                       bindVertices_->elementCount(), false, false);
}

void SkinnedMesh::computeBounds()
{
    computeBoundsOf(bindVertices_.get());
}

bool SkinnedMesh::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("boneIdMap");
    writer.beginArray();
    for (const std::string& name : boneNames_) {
        writer.writeKey("name");
        writer.writeString(name, true);
    }
    writer.endArray();
    // The file keeps the bind pose, not the last skinned vertices.
    std::shared_ptr<VertexBuffer> device = std::move(vertexBuffer_);
    // writeMeshKeys works on the mesh's own vertex buffer, so the bind pose is put there for the
    // call and the device buffer is moved back afterwards.
    vertexBuffer_ = bindVertices_;
    const bool meshKeys = writeMeshKeys(writer);
    vertexBuffer_ = std::move(device);
    // Runs even when the mesh keys failed; the results are combined only at the end.
    const bool drawableKeys = Drawable::write(writer, false, true);
    return meshKeys && drawableKeys && writer.isGood();
}

bool SkinnedMesh::readBoneNames(ScopedReader& reader)
{
    boneNames_.clear();
    if (!reader.expectArrayStart()) {
        Trace::print("error reading array start");
        return false;
    }
    // Names are gathered aside and moved in at the end of the array, so a failed read leaves the
    // list empty rather than half filled.
    std::vector<std::string> names;
    for (;;) {
        bool end = false;
        if (!reader.expectKey("name", end)) {
            if (end)
                boneNames_ = std::move(names);
            return end;
        }
        std::string name;
        // Blend indices are bytes: a map of more names could never be used.
        if (!reader.expectString(name) || names.size() == maxBones) {
            if (names.size() == maxBones)
                Trace::print("more than %d bone names", maxBones);
            return false;
        }
        names.push_back(std::move(name));
    }
}

bool SkinnedMesh::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key == "vertexBuffer") {
        bindVertices_ = VertexBufferFactory::instance()->readVertexBuffer(reader, true);
        return bindVertices_ != nullptr;
    }
    if (key == "boneIdMap")
        return readBoneNames(reader);
    return Mesh::restoreKey(key, reader, unknownKey);
}

bool SkinnedMesh::onRestored()
{
    Layout layout;
    if (bindVertices_ && !findLayout(bindVertices_->declaration(), layout)) {
        Trace::print("skinned mesh %s lacks a skinning element", name_.c_str());
        return false;
    }
    // The geometry check reads the bind pose, which stands for the device buffer.
    vertexBuffer_ = bindVertices_;
    const bool geometry = checkGeometry();
    vertexBuffer_.reset();
    if (!geometry)
        return false;
    const bool resolved = Mesh::onRestored();
    // The device buffer is made only once the base class has succeeded, while the bounds need just
    // the bind pose and are computed either way.
    if (resolved)
        createDeviceVertices();
    computeBounds();
    return resolved;
}

} // namespace vx
