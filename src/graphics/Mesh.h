#pragma once

#include "brask/math/Matrix43.h"
#include "graphics/Drawable.h"
#include "graphics/IndexBuffer.h"
#include "graphics/MeshData.h"
#include "graphics/MeshDictionary.h"
#include "graphics/VertexBuffer.h"
#include "graphics/materials/MaterialDefinition.h"

#include <memory>
#include <vector>

namespace vx {

class Boneyard;
class Effect;

// A drawable of one vertex buffer, one 16-bit index buffer and submeshes (index ranges), each
// drawn as a triangle list with its own material. Concrete kinds write their label and own keys,
// then the mesh keys ("vertexBuffer", "indexBuffer", "dictionary", "materials"), then the
// drawable keys, in one scope. Copies share the buffers and the pick data and copy the rest.
class Mesh : public Drawable {
public:
    Mesh() = default;
    // A mesh built in code; its materials are resolved by onRestored.
    Mesh(std::shared_ptr<VertexBuffer> vertexBuffer, std::shared_ptr<IndexBuffer> indexBuffer, MeshDictionary dictionary,
         std::vector<std::shared_ptr<MaterialDefinition>> materialDefinitions);

    // Draws submesh `item`'s index range.
    bool render(int item) override;
    // Nothing while hidden; else one item per submesh with its material.
    void submit(Renderer& renderer, float depth) override;
    // The pick tree when there is pick data, else every triangle of every submesh.
    bool intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal) override;
    // Each material that has a variant for the request is replaced by it; the others stay.
    void setPlayerColor(int playerColor) override;
    void setDimmed(bool dimmed) override;
    void setTinted(bool tinted) override;
    // One blue line per vertex from its position along its normal; none (with a trace line) for
    // vertices without a position or a normal.
    std::shared_ptr<Drawable> createNormalsDrawable() override;
    // The bone's matrix from the table, the identity when the table has none.
    virtual void boneMatrix(const Boneyard* bones, int index, Matrix43& out) const;

    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    // Resolves the materials of the definitions, in order.
    bool onRestored() override;
    const char* getClassName() const override { return "Mesh"; }

    // The brute-force pick: every triangle of every submesh, the nearest hit, the earlier
    // triangle on a tie.
    bool intersectTriangles(const Vector3& origin, const Vector3& direction, Vector3& hitPoint, Vector3& hitNormal);
    // Copies the buffers into pick data with its tree; false when they cannot be read.
    bool buildPickData();

    const std::shared_ptr<VertexBuffer>& vertexBuffer() const { return vertexBuffer_; }
    const std::shared_ptr<IndexBuffer>& indexBuffer() const { return indexBuffer_; }
    const MeshDictionary& dictionary() const { return dictionary_; }
    const std::vector<Effect*>& materials() const { return materials_; }
    const std::vector<std::shared_ptr<MaterialDefinition>>& materialDefinitions() const { return materialDefinitions_; }
    const std::shared_ptr<MeshData>& pickData() const { return pickData_; }

protected:
    // The mesh keys, without a label.
    bool writeMeshKeys(ScopedWriter& writer);
    // Whether every submesh stays inside the buffers and the material list, and every index of
    // its range inside its vertex range; traces the first fault found.
    bool checkGeometry() const;
    // The bounds become the box of the positions in `vertices` of every submesh triangle; empty
    // without triangles. Skinned meshes pass their bind pose.
    void computeBoundsOf(VertexBuffer* vertices);

    std::shared_ptr<MeshData> pickData_;
    std::shared_ptr<VertexBuffer> vertexBuffer_;
    std::shared_ptr<IndexBuffer> indexBuffer_;
    MeshDictionary dictionary_;
    std::vector<Effect*> materials_;
    std::vector<std::shared_ptr<MaterialDefinition>> materialDefinitions_;

private:
    template <class Ask>
    void swapMaterials(Ask ask);
};

} // namespace vx
