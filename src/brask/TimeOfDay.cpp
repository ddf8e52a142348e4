/*
 * Reads the platform clock into the program's own time structures and subtracts one such time from
 * another. The two functions share no state, but timevalSubtract works on the fields that
 * gettimeofday fills.
 */
#include "brask/TimeOfDay.h"

#include "brask/TimeZoneInfo.h"
#include "platform/Platform.h"

namespace vx {

int gettimeofday(TimeOfDay* now, TimeZoneInfo* zone)
{
    platform::Clock& clock = platform::Platform::instance().clock();
    if (now) {
        const platform::WallTime wall = clock.wallClock();
        now->seconds = static_cast<int32_t>(wall.seconds);
        now->microseconds = wall.microseconds;
    }
    if (zone) {
        const platform::TimeZone local = clock.timeZone();
        zone->minutesWest = local.minutesWest;
        zone->daylight = local.daylight;
    }
    return 0;
}

int32_t timevalSubtract(const TimeOfDay& later, TimeOfDay& earlier, TimeOfDay& result)
{
    // 64-bit steps so that fields far out of range cannot overflow the carry.
    int64_t earlierSeconds = earlier.seconds;
    int64_t earlierMicros = earlier.microseconds;
    // Borrows whole seconds from earlier: for 5 s 100000 minus 3 s 900000, n is 1, earlier becomes
    // 4 s -100000, and the result is 1 s 200000.
    if (later.microseconds < earlierMicros) {
        const int64_t n = (earlierMicros - later.microseconds) / 1000000 + 1;
        earlierMicros -= 1000000 * n;
        earlierSeconds += n;
    }
    if (later.microseconds - earlierMicros > 1000000) {
        const int64_t n = (later.microseconds - earlierMicros) / 1000000;
        earlierMicros += 1000000 * n;
        earlierSeconds -= n;
    }
    earlier.seconds = static_cast<int32_t>(earlierSeconds);
    earlier.microseconds = static_cast<int32_t>(earlierMicros);
    result.seconds = static_cast<int32_t>(later.seconds - earlierSeconds);
    result.microseconds = static_cast<int32_t>(later.microseconds - earlierMicros);
    // Compares with the seconds after the carry. 1 s 200000 minus 1 s 900000 gives -1 s 300000 and
    // returns 1: the sign sits in the seconds alone.
    return later.seconds < earlierSeconds ? 1 : 0;
}

} // namespace vx
