#pragma once

#include <string_view>

namespace vx {

// A sink for trace lines. Channels share sinks through shared pointers; a sink is freed when the
// last channel or owner lets go of it.
class TraceOutput {
public:
    virtual ~TraceOutput() = default;
    virtual void write(std::string_view line) = 0;
};

} // namespace vx
