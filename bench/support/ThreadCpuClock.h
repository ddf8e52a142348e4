#pragma once

#include <chrono>
#include <ctime>

namespace vx::bench {

// The CPU time of the calling thread as a std::chrono clock: what a benchmark's own work costs,
// whatever else the machine runs at the same time (wall clock grows with the load).
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec cpuTime{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuTime);
        return time_point(std::chrono::seconds(cpuTime.tv_sec) + std::chrono::nanoseconds(cpuTime.tv_nsec));
    }
};

} // namespace vx::bench
