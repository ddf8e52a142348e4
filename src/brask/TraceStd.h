#pragma once

#include "brask/TraceOutput.h"

namespace vx {

// Standard output, flushed after every line.
class TraceStd : public TraceOutput {
public:
    void write(std::string_view line) override;
};

} // namespace vx
