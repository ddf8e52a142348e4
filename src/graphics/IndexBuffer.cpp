/*
 * Writes the indices straight from a read-only lock, taken before the scope opens so that a failed
 * lock writes nothing. The scope ends before the writer is asked for its state, so its ending
 * counts in the result.
 */
#include "graphics/IndexBuffer.h"

#include "brask/Trace.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"

namespace vx {

bool IndexBuffer::write(ScopedWriter& writer, bool, bool omitLabel)
{
    const uint16_t* indices = lock(true);
    if (!indices) {
        Trace::print("unable to lock index buffer for writing");
        return false;
    }
    {
        WriterScope scope(writer, *this, omitLabel);
        writer.writeKey("indices");
        // Indices are stored little-endian, which is the memory order here.
        writer.writeBlob(reinterpret_cast<const uint8_t*>(indices), static_cast<size_t>(indexCount_) * 2, true);
    }
    unlock();
    return writer.isGood();
}

} // namespace vx
