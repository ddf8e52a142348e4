#pragma once

#include <cstdint>

namespace vx {

// The local time zone: minutes west of UTC and whether daylight saving time applies there.
struct TimeZoneInfo {
    int32_t minutesWest = 0;
    int32_t daylight = 0;
};

} // namespace vx
