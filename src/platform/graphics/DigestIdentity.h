#pragma once

#include <cstdint>

namespace vx::platform {

// A name for something a frame's digest reads (a texture's picture, a render target, an effect,
// a font, a vertex declaration), never given twice while the process runs. An address will not
// do: the allocator hands a freed block to the next object of its size at once, and a successor
// at the same address would pass for the one it replaced. A copy is another object and is named
// anew.
class DigestIdentity {
public:
    DigestIdentity() : value_(next()) {}
    DigestIdentity(const DigestIdentity&) : value_(next()) {}
    DigestIdentity& operator=(const DigestIdentity&) { return *this; }

    uint64_t value() const { return value_; }
    // A name not given before (never 0, which names nothing); safe from any thread.
    static uint64_t next();

private:
    uint64_t value_;
};

} // namespace vx::platform
