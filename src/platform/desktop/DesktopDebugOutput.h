#pragma once

#include "platform/DebugOutput.h"

namespace vx::platform {

// A desktop program has no debugger output a player sees, and its standard error is the player's
// terminal, kept for what the player must read: the text is dropped. "--trace FILE" is how the
// trace is read.
class DesktopDebugOutput : public DebugOutput {
public:
    void write(std::string_view) override {}
};

} // namespace vx::platform
