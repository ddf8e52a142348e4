/*
 * Counts nested scopes for the writers built on it; after an unmatched end the depth goes back to
 * zero.
 */
#include "brask/io/ScopedWriter.h"

#include "brask/Assert.h"

namespace vx {

ScopedWriter::ScopedWriter(std::shared_ptr<OutputStream> stream)
    : stream_(std::move(stream))
{
}

void ScopedWriter::beginScope()
{
    ++depth_;
}

void ScopedWriter::endScope()
{
    --depth_;
    ASSERT(depth_ >= 0, "invalid scope for writer");
    if (depth_ < 0)
        depth_ = 0;
}

} // namespace vx
