#pragma once

#include "brask/TraceOutput.h"

namespace vx {

// The debugger output of the platform layer.
class TraceDebug : public TraceOutput {
public:
    void write(std::string_view line) override;
};

} // namespace vx
