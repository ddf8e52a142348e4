/*
 * Sends the line and its line break to the debugger output as two writes.
 */
#include "brask/TraceDebug.h"

#include "platform/Platform.h"

namespace vx {

void TraceDebug::write(std::string_view line)
{
    auto& out = platform::Platform::instance().debugOutput();
    out.write(line);
    out.write("\n");
}

} // namespace vx
