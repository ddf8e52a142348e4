#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vx::test {

// Runs one of our built programs through the shell (command: its path and arguments, all made by
// the test); its exit status (-1 when it did not exit) and what it printed on both outputs.
inline int runProgram(const std::string& command, std::string& output)
{
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t count = 0;
    output.clear();
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vx::test
