/*
 * Writes by length, since a string_view need not end in a null byte.
 */
#include "brask/TraceStd.h"

#include <cstdio>

namespace vx {

void TraceStd::write(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace vx
