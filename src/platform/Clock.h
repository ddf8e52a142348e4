#pragma once

#include <cstdint>

namespace vx::platform {

// Seconds and microseconds since 1970-01-01 UTC.
struct WallTime {
    int64_t seconds = 0;
    int32_t microseconds = 0;
};

// The local time zone as the C library reports it.
struct TimeZone {
    int32_t minutesWest = 0;
    int32_t daylight = 0;
};

// Time as the engine sees it. Tests substitute a ManualClock to step time without waiting.
class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic high-resolution counter and its ticks per second.
    virtual uint64_t counter() = 0;
    virtual uint64_t counterFrequency() = 0;

    virtual WallTime wallClock() = 0;
    virtual TimeZone timeZone() = 0;

    virtual void sleepMs(uint32_t milliseconds) = 0;

    // Whole milliseconds of the counter, for time-outs measured in milliseconds.
    uint64_t milliseconds() { return counter() * 1000 / counterFrequency(); }
};

} // namespace vx::platform
