/*
 * Builds small StaticMesh objects from plain lists, so that tests can state geometry, submeshes
 * and materials inline. The buffers come from the factories, are filled under lock, and are then
 * handed to the mesh together with the dictionary and definitions. The mesh is returned without
 * onRestored() having been called; tests that need its materials, bounds or tree call that
 * themselves.
 */
#pragma once

#include "GraphicsTestDevice.h"
#include "brask/math/Vector3.h"
#include "graphics/IndexBufferFactory.h"
#include "graphics/StaticMesh.h"
#include "graphics/VertexBufferFactory.h"

#include <cstring>
#include <memory>
#include <vector>

namespace vx::test {

// A mesh of the test device in the mesh declaration (position, normal, texture coordinate):
// every vertex gets the normal (0, 1, 0) unless given, the texture coordinate (0, 0).
inline std::shared_ptr<StaticMesh> makeMesh(const std::vector<Vector3>& positions, const std::vector<uint16_t>& indices,
                                            std::vector<Submesh> submeshes,
                                            std::vector<std::shared_ptr<MaterialDefinition>> definitions,
                                            const std::vector<Vector3>& normals = {})
{
    const VertexDeclaration declaration = meshDeclaration();
    auto vb = VertexBufferFactory::instance()->createVertexBuffer(declaration, static_cast<int>(positions.size()), false,
                                                                  false);
    auto ib = IndexBufferFactory::instance()->createIndexBuffer(static_cast<int>(indices.size()));
    // Callers get a null pointer if either buffer cannot be made, before anything is locked.
    if (!vb || !ib)
        return nullptr;
    auto* v = static_cast<float*>(vb->lock(false));
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        const float vertex[8] = {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, 0.0f, 0.0f};
        // Eight floats per vertex have to match the stride of meshDeclaration(); a change there
        // needs the same change here.
        std::memcpy(v + 8 * i, vertex, sizeof vertex);
    }
    vb->unlock();
    // Indices are 16 bits wide, hence two bytes each. Their values are copied unchecked, which
    // lets tests pass ones beyond the vertices.
    std::memcpy(ib->lock(false), indices.data(), indices.size() * 2);
    ib->unlock();
    return std::make_shared<StaticMesh>(std::move(vb), std::move(ib), MeshDictionary(std::move(submeshes)),
                                        std::move(definitions));
}

} // namespace vx::test
