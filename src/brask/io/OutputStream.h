#pragma once

#include "brask/io/IoStream.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// A sink of bytes. Each write sets the open flag to its result.
class OutputStream : public IoStream {
public:
    virtual bool write(std::string_view text) = 0;
    virtual bool write(const void* bytes, size_t count) = 0;
    // The string every write appends to, for a stream that is no more than that: a writer of many
    // small pieces appends to it directly. Null for other streams.
    virtual std::string* appendTarget() { return nullptr; }
    // A writer that gathers pieces before it appends them to appendTarget's string: the stream
    // has it hand over what it holds before the string is read, so a reader sees everything
    // written. An empty handOver ends the owner's registration.
    virtual void setGatherer(const void* /*owner*/, std::function<void()> /*handOver*/) {}
};

} // namespace vx
