#pragma once

#include "brask/io/IoStream.h"

#include <cstddef>
#include <string_view>

namespace vx {

// A sink of bytes. Each write sets the open flag to its result.
class OutputStream : public IoStream {
public:
    virtual bool write(std::string_view text) = 0;
    virtual bool write(const void* bytes, size_t count) = 0;
};

} // namespace vx
