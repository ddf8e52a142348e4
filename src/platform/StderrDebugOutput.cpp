/*
 * Sends debug text to standard error, flushed on each call.
 */
#include "platform/StderrDebugOutput.h"

#include <cstdio>

namespace vx::platform {

void StderrDebugOutput::write(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace vx::platform
