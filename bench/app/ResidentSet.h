#pragma once

// A process's resident set in bytes, read from /proc: this process's, or another's by its id; 0 once
// that process has ended.
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace vx::bench {

inline double residentBytes(pid_t pid = 0)
{
    std::ifstream statm(pid > 0 ? "/proc/" + std::to_string(pid) + "/statm" : std::string("/proc/self/statm"));
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

} // namespace vx::bench
