#pragma once

#include <cstdint>

namespace vx {

struct TimeZoneInfo;

// A wall-clock time: seconds since 1970-01-01 UTC and the microseconds within that second.
struct TimeOfDay {
    int32_t seconds = 0;
    int32_t microseconds = 0;
};

// Fills `now` with the wall clock and `zone` with the local time zone, both read from the
// platform clock; either may be null. Returns 0. Lives in namespace vx: call it qualified, as
// vx::gettimeofday, so it can never be mistaken for the C library's function.
int gettimeofday(TimeOfDay* now, TimeZoneInfo* zone);

// result = later - earlier with microseconds in 0 .. 999999 when both inputs were in that range.
// The carry is taken from `earlier`, which is changed to an equal time with different fields.
// Returns 1 when the difference is negative, else 0.
int32_t timevalSubtract(const TimeOfDay& later, TimeOfDay& earlier, TimeOfDay& result);

} // namespace vx
