#pragma once

#include "graphics/Mesh.h"

namespace vx {

// The mesh of everything that does not deform: every ".msh" file is one. With "createQuadtree"
// set, restoring builds the pick data and its tree, which every copy shares. The bounds are the
// box of the submeshes' triangles.
//
// Text form: "createQuadtree" (bool), then the mesh keys, then the drawable keys.
class StaticMesh : public Mesh {
    VX_PERSISTABLE_HANDWRITTEN(StaticMesh)

    StaticMesh() = default;
    using Mesh::Mesh;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    // Refuses a mesh whose submeshes leave its buffers or materials (traced); then the pick data
    // when asked for, the bounds and the materials.
    bool onRestored() override;

    // The box of the positions of every submesh triangle; empty without triangles.
    void computeBounds();
    // The bounds: the triangles never move.
    const BoundingBox* drawnBounds() const override { return bounds_.isEmpty() ? nullptr : &bounds_; }

    bool createQuadtree = false;
};

} // namespace vx
