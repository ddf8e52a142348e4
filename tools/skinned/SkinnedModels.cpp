/*
 * Packs vertices and 16-bit indices into buffers from the two factories and wraps them as a mesh
 * of a single submesh. The vertex data is copied as raw bytes, so the declaration and
 * SkinnedVertex must change together.
 */
#include "SkinnedModels.h"

#include "graphics/IndexBufferFactory.h"
#include "graphics/VertexBufferFactory.h"

#include <algorithm>
#include <cstring>

namespace vx::skinned {

// The elements follow SkinnedVertex field by field, at offsets 0, 12, 24, 28 and 44, and the last
// ends at 52, the size of the struct.
VertexDeclaration skinnedDeclaration()
{
    VertexDeclaration d;
    d.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    d.addElement(platform::DeclType::Float3, platform::DeclUsage::Normal);
    d.addElement(platform::DeclType::UByte4, platform::DeclUsage::BlendIndices);
    d.addElement(platform::DeclType::Float4, platform::DeclUsage::BlendWeight);
    d.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
    return d;
}

std::shared_ptr<SkinnedMesh> makeSkinnedMesh(const std::vector<SkinnedVertex>& vertices,
                                             const std::vector<uint16_t>& indices,
                                             std::vector<std::shared_ptr<MaterialDefinition>> materials,
                                             std::vector<std::string> boneNames)
{
    const int vertexCount = static_cast<int>(vertices.size());
    const int indexCount = static_cast<int>(indices.size());
    auto bind = VertexBufferFactory::instance()->createVertexBuffer(skinnedDeclaration(), vertexCount, true, false);
    auto ib = IndexBufferFactory::instance()->createIndexBuffer(indexCount);
    if (!bind || !ib)
        return nullptr;
    // An empty buffer is never locked, so a null from lock always counts as a failure.
    if (vertexCount > 0) {
        void* v = bind->lock(false);
        if (!v)
            return nullptr;
        std::memcpy(v, vertices.data(), vertices.size() * sizeof(SkinnedVertex));
        bind->unlock();
    }
    if (indexCount > 0) {
        uint16_t* i = ib->lock(false);
        if (!i)
            return nullptr;
        std::copy(indices.begin(), indices.end(), i);
        ib->unlock();
    }
    // One submesh spans everything. It counts triangles, not indices: the tube's 1152 indices make
    // 384.
    const Submesh all{0, vertexCount, 0, indexCount / 3, 0};
    auto mesh = std::make_shared<SkinnedMesh>(std::move(bind), std::move(ib), MeshDictionary({all}), std::move(materials));
    mesh->setBoneNames(std::move(boneNames));
    return mesh;
}

} // namespace vx::skinned
