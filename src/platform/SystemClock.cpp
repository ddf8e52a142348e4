/*
 * Answers the clock interface from POSIX calls, with a monotonic nanosecond counter for intervals
 * and the real-time clock for dates.
 */
#include "platform/SystemClock.h"

#include <ctime>
#include <mutex>

namespace vx::platform {

uint64_t SystemClock::counter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t SystemClock::counterFrequency()
{
    return 1000000000ull;
}

WallTime SystemClock::wallClock()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return WallTime{static_cast<int64_t>(ts.tv_sec), static_cast<int32_t>(ts.tv_nsec / 1000)};
}

TimeZone SystemClock::timeZone()
{
    static std::once_flag once;
    std::call_once(once, [] { tzset(); });
    // The C library counts seconds west of UTC, so UTC+1 gives -3600 / 60 = -60.
    return TimeZone{static_cast<int32_t>(timezone / 60), static_cast<int32_t>(daylight)};
}

void SystemClock::sleepMs(uint32_t milliseconds)
{
    timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep leaves the remaining time in ts, so each retry sleeps only the
    // rest.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

} // namespace vx::platform
