/*
 * Consumes a buffer block's label and opening scope, stopping at the first check that fails, so
 * that after success the reader stands at the block's contents.
 */
#include "graphics/BufferBlock.h"

#include "brask/Trace.h"
#include "brask/io/ScopedReader.h"

namespace vx {

bool readBufferBlockStart(ScopedReader& reader, const std::string& label)
{
    if (!reader.isGood()) {
        Trace::print("invalid reader");
        return false;
    }
    std::string name;
    bool defined = false;
    bool end = false;
    if (!reader.readLabel(name, defined, end) || end) {
        Trace::print("failed reading label");
        return false;
    }
    if (name != label) {
        Trace::print("expecting %s label", label.c_str());
        return false;
    }
    bool empty = false;
    // An empty scope is refused like a missing one.
    if (!reader.readScopeStart(empty) || empty) {
        Trace::print("inc scope not found");
        return false;
    }
    return true;
}

} // namespace vx
