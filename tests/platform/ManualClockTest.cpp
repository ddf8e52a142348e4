/*
 * Checks that a hand-driven clock and the system clock keep their counter and wall time
 * consistent, and that the platform lets a test swap its clock and restore it.
 */
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"

#include <gtest/gtest.h>

using namespace vx::platform;

TEST(ManualClock, SleepingAdvancesCounterAndWallClockTogether)
{
    ManualClock clock;
    // The wall time set here belongs to counter 0, and the counter adds to it: 1000.999 + 1 + 10 =
    // 1011.999 s.
    clock.setWallClock({1000, 999000});
    const uint64_t start = clock.milliseconds();
    clock.sleepMs(10000);
    EXPECT_EQ(clock.milliseconds() - start, 10000u);
    const WallTime wall = clock.wallClock();
    // 1 s of initial counter + 0.999 s epoch fraction + 10 s slept
    EXPECT_EQ(wall.seconds, 1000 + 1 + 10);
    EXPECT_EQ(wall.microseconds, 999000);
}

TEST(SystemClock, CounterIsMonotonicAndWallClockIsRecent)
{
    SystemClock clock;
    const uint64_t a = clock.counter();
    clock.sleepMs(2);
    const uint64_t b = clock.counter();
    // Two milliseconds in counter ticks; at 1000000000 ticks a second that is 2000000. A sleep may
    // last longer, so only the lower bound is checked.
    EXPECT_GE(b - a, 2 * clock.counterFrequency() / 1000);
    EXPECT_GT(clock.wallClock().seconds, 1700000000);
    EXPECT_GE(clock.wallClock().microseconds, 0);
    EXPECT_LT(clock.wallClock().microseconds, 1000000);
}

TEST(Platform, SubstitutedServiceCanBePutBack)
{
    auto& p = Platform::instance();
    // The platform is shared by the whole process, so the former clock is kept and handed back.
    // The two frequencies tell which clock is in place.
    auto previous = p.setClock(std::make_unique<ManualClock>());
    EXPECT_EQ(p.clock().counterFrequency(), 1000000u);
    p.setClock(std::move(previous));
    EXPECT_EQ(p.clock().counterFrequency(), 1000000000u);
}
