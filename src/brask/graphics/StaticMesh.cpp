/*
 * Saves, restores and prepares a mesh that may carry pick data. Restoring feeds one key at a time
 * to restoreKey, and onRestored then checks the geometry before pick data and bounds are made from
 * it.
 */
#include "brask/graphics/StaticMesh.h"

#include "brask/Assert.h"
#include "brask/graphics/IndexReader.h"
#include "brask/graphics/VertexReader.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(StaticMesh)

bool StaticMesh::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("createQuadtree");
    writer.writeBool(createQuadtree, true);
    const bool meshKeys = writeMeshKeys(writer);
    // Both groups of keys are written before either result is looked at, so a failure in the first
    // does not cut the second short.
    const bool drawableKeys = Drawable::write(writer, false, true);
    return meshKeys && drawableKeys && writer.isGood();
}

bool StaticMesh::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    if (key == "createQuadtree") {
        unknownKey = false;
        bool end = false;
        return reader.readBool(createQuadtree, end, true) && !end;
    }
    // Keys not handled here go to Mesh, which then settles unknownKey.
    return Mesh::restoreKey(key, reader, unknownKey);
}

bool StaticMesh::onRestored()
{
    // Failing here leaves pick data and bounds unbuilt.
    if (!checkGeometry())
        return false;
    if (createQuadtree)
        buildPickData();
    computeBounds();
    return Mesh::onRestored();
}

void StaticMesh::computeBounds()
{
    bounds_ = BoundingBox::empty();
    if (!vertexBuffer_)
        return;
    VertexReader vertices(*vertexBuffer_);
    int offset = 0;
    const bool hasPosition = vertices.find(platform::DeclUsage::Position, offset);
    ASSERT(hasPosition, "no pos in vb");
    if (!hasPosition || !indexBuffer_)
        return;
    IndexReader indices(*indexBuffer_);
    for (const Submesh& s : dictionary_.submeshes) {
        for (int k = 0; k < 3 * s.faceCount; ++k) {
            // A submesh with start 6 and faceCount 2 covers indices 6 to 11.
            const int i = s.start + k;
            // The first index out of range ends this submesh only; points already added stay in
            // the bounds, and the next submesh is still read.
            if (i < 0 || i >= indices.count() || indices[i] >= vertices.count())
                break;
            bounds_.addPoint(vertices.at(indices[i], offset));
        }
    }
}

} // namespace vx
