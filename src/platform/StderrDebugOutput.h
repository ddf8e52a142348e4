/*
 * A debug output whose text ends up on standard error.
 */
#pragma once

#include "platform/DebugOutput.h"

namespace vx::platform {

class StderrDebugOutput : public DebugOutput {
public:
    void write(std::string_view text) override;
};

} // namespace vx::platform
