/*
 * Checks the time functions against a controlled platform clock and checks the subtraction of two
 * times. The first test sets the clock and zone, reads them through vx::gettimeofday, then moves
 * the clock on. The second runs a table of differences, including inputs whose microseconds exceed
 * one second.
 */
#include "brask/TimeOfDay.h"
#include "brask/TimeZoneInfo.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <sys/time.h>

using vx::TimeOfDay;

TEST(TimeOfDayTest, ReadsWallClockAndZoneFromThePlatform)
{
    vx::test::PlatformGuard guard;
    guard.clock().setWallClock({1712345678, 654321});
    guard.clock().setTimeZone({-60, 1});
    const vx::platform::WallTime wall = guard.clock().wallClock();

    TimeOfDay now;
    vx::TimeZoneInfo zone;
    EXPECT_EQ(vx::gettimeofday(&now, &zone), 0);
    EXPECT_EQ(now.seconds, wall.seconds);
    EXPECT_EQ(now.microseconds, wall.microseconds);
    EXPECT_EQ(zone.minutesWest, -60);
    EXPECT_EQ(zone.daylight, 1);

    // Moves the clock by 345684 microseconds: 654321 + 345684 = 1000005, which is one more second
    // and 5 microseconds.
    guard.clock().advanceUs(1000000 - 654321 + 5);
    TimeOfDay later;
    EXPECT_EQ(vx::gettimeofday(&later, nullptr), 0);
    EXPECT_EQ(later.seconds, wall.seconds + 1);
    EXPECT_EQ(later.microseconds, 5);
    // Both outputs are optional, and the call still reports success with neither.
    EXPECT_EQ(vx::gettimeofday(nullptr, nullptr), 0);

    // The C library's function is still the one reached through the global namespace.
    timeval system{};
    EXPECT_EQ(::gettimeofday(&system, nullptr), 0);
    EXPECT_GT(system.tv_sec, 0);
}

TEST(TimeOfDayTest, SubtractCarriesMicroseconds)
{
    struct Case {
        const char* what;
        TimeOfDay later, earlier;
        TimeOfDay expected;
        int32_t negative;
    };
    // The microseconds of a result stay in 0 to 999999, also below zero: 100 microseconds short is
    // -1 second plus 999900. In the first unnormalised case 12.5 - 4.0002 gives 8 seconds and
    // 499800.
    const Case cases[] = {
        {"no carry", {10, 500}, {4, 200}, {6, 300}, 0},
        {"borrow a second", {10, 100}, {4, 200}, {5, 999900}, 0},
        {"equal", {7, 42}, {7, 42}, {0, 0}, 0},
        {"later is earlier", {4, 0}, {5, 0}, {-1, 0}, 1},
        {"later is earlier by a fraction", {5, 100}, {5, 200}, {-1, 999900}, 1},
        {"unnormalised later microseconds", {10, 2500000}, {4, 200}, {8, 499800}, 0},
        {"unnormalised earlier microseconds", {10, 0}, {4, 2500000}, {3, 500000}, 0},
    };
    for (const Case& c : cases) {
        // A working copy, since the call may rewrite this argument; the case keeps the original
        // for the last check.
        TimeOfDay earlier = c.earlier;
        TimeOfDay result;
        EXPECT_EQ(vx::timevalSubtract(c.later, earlier, result), c.negative) << c.what;
        EXPECT_EQ(result.seconds, c.expected.seconds) << c.what;
        EXPECT_EQ(result.microseconds, c.expected.microseconds) << c.what;
        // The carry moves between the fields of `earlier`, never changing the time it stands for.
        EXPECT_EQ(int64_t{earlier.seconds} * 1000000 + earlier.microseconds,
            int64_t{c.earlier.seconds} * 1000000 + c.earlier.microseconds)
            << c.what;
    }
}
