/*
 * Stores and restores a mesh whose vertices are drawn as they are. Its own key is handled here and
 * the others go to Mesh; once the keys are read, onRestored checks the geometry before anything is
 * derived from it.
 */
#include "graphics/StaticMesh.h"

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
    const bool drawableKeys = Drawable::write(writer, false, true);
    return meshKeys && drawableKeys && writer.isGood();
}

bool StaticMesh::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    if (key == "createQuadtree") {
        unknownKey = false;
        bool end = false;
        // Reaching the end where the value should be counts as a failure.
        return reader.readBool(createQuadtree, end, true) && !end;
    }
    return Mesh::restoreKey(key, reader, unknownKey);
}

bool StaticMesh::onRestored()
{
    // Comes first because the pick data and the bounds are built from the submesh ranges, which
    // must lie inside the buffers.
    if (!checkGeometry())
        return false;
    if (createQuadtree)
        buildPickData();
    computeBounds();
    return Mesh::onRestored();
}

void StaticMesh::computeBounds()
{
    computeBoundsOf(vertexBuffer_.get());
}

} // namespace vx
