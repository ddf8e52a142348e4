/*
 * Writes a buffer as declaration, element count and vertices, in the order
 * VertexBufferFactory::readVertexBuffer needs, since it refuses vertices that come before the
 * other two.
 */
#include "graphics/VertexBuffer.h"

#include "brask/Trace.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"

namespace vx {

bool VertexBuffer::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("vertexDeclaration");
    declaration_.write(writer);
    writer.writeKey("elementCount");
    writer.writeInt(elementCount_, true);
    bool ok = true;
    // Locking zero vertices would count as a failure, so an empty buffer skips the lock and writes
    // an empty blob, which keeps the "vertices" key in the block.
    if (elementCount_ == 0 || declaration_.vertexSize() == 0) {
        writer.writeKey("vertices");
        writer.writeBlob(nullptr, 0, true);
    } else if (const auto* data = static_cast<const uint8_t*>(lock(true))) {
        writer.writeKey("vertices");
        writer.writeBlob(data, static_cast<size_t>(sizeInBytes()), true);
        unlock();
    } else {
        Trace::print("unable to lock vertex buffer for writing");
        ok = false;
    }
    return ok && writer.isGood();
}

} // namespace vx
