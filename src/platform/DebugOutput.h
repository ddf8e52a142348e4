#pragma once

#include <string_view>

namespace vx::platform {

// Where the debugger output goes: nowhere on the desktop, a recording in tests.
class DebugOutput {
public:
    virtual ~DebugOutput() = default;
    virtual void write(std::string_view text) = 0;
};

} // namespace vx::platform
