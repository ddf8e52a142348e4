#include "app/TurnClock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vx;

namespace {

// One tick of the clock: the local time, then what it should report.
struct Step {
    int64_t now;
    bool changed;
    int32_t remaining;
    bool thirty;
    bool ten;
};

// Runs the steps against a clock whose turn ends at server second 1000, with the server's clock
// 100 s behind the local one; each step is checked in order.
void run(const std::vector<Step>& steps, int32_t turn, bool ordersSubmitted)
{
    TurnClock clock;
    clock.serverEndOfTurn = 1000;
    for (const Step& step : steps) {
        const TurnClock::Tick tick = clock.tick(step.now, 100, turn, ordersSubmitted);
        const std::string where = "at " + std::to_string(step.now);
        EXPECT_EQ(tick.changed, step.changed) << where;
        if (tick.changed) {
            EXPECT_EQ(tick.remaining, step.remaining) << where;
        }
        EXPECT_EQ(tick.thirtySecondWarning, step.thirty) << where;
        EXPECT_EQ(tick.tenSecondWarning, step.ten) << where;
    }
}

} // namespace

TEST(TurnClockTest, WarnsOnlyOnTheExactValuesOncePerChange)
{
    run({
            {1069, true, 31, false, false},
            {1071, true, 29, false, false}, // 31 -> 29 in one step: no warning
            {1070, true, 30, true, false},
            {1070, false, 30, false, false}, // the same second again
            {1080, true, 20, false, false},
            {1090, true, 10, false, true},
            {1090, false, 10, false, false},
            {1100, true, 0, false, false},
            {1110, true, -10, false, false},
        },
        3, false);
}

TEST(TurnClockTest, NoWarningOnTurnZeroAfterOrdersOrWithoutAnEnd)
{
    // Turn 0 (the game waits to start) and accepted orders still count down, silently.
    for (const auto& [turn, submitted] : {std::pair{0, false}, std::pair{2, true}})
        run({{1070, true, 30, false, false}, {1090, true, 10, false, false}}, turn, submitted);

    TurnClock clock; // no end of turn known
    EXPECT_FALSE(clock.tick(1070, 100, 2, false).changed);
}
