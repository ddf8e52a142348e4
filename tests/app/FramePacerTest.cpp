#include "app/FramePacer.h"

#include "platform/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdint>

using vx::FramePacer;

namespace {

// Frames of a fixed cost on the manual clock, whose sleeps move it: the pacer's waits show as
// time gone by.
TEST(FramePacerTest, FramesEndingEarlyWaitForTheRefreshAndLateOnesDoNot)
{
    struct Case {
        int rate;
        int effectiveRate;
        uint64_t frameUs;
        // Microseconds from the first frame's end to the hundred-and-first's, within 1 ms.
        uint64_t hundredFramesUs;
    };
    const Case cases[] = {
        {60, 60, 5000, 1666666},   // cheap frames: a hundred periods of 1/60 s
        {0, 60, 5000, 1666666},    // a display that does not say: 60 Hz
        {-5, 60, 0, 1666666},      // nor one that cannot mean it
        {144, 144, 2000, 694444},  // the display's own rate
        {60, 60, 30000, 3000000},  // frames longer than a period: no wait at all
        {60, 60, 16667, 1666700},  // frames of exactly a period: none either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.frameUs << " us");
        vx::platform::ManualClock clock;
        FramePacer pacer(c.rate);
        EXPECT_EQ(pacer.framesPerSecond(), c.effectiveRate);
        pacer.endFrame(clock);
        const uint64_t start = clock.counter();
        for (int i = 0; i < 100; ++i) {
            clock.advanceUs(c.frameUs);
            pacer.endFrame(clock);
        }
        const uint64_t took = clock.counter() - start;
        EXPECT_GE(took, c.hundredFramesUs);
        EXPECT_LE(took, c.hundredFramesUs + 1000);
    }
}

TEST(FramePacerTest, AFrameThatRanLateStartsTheCountAgain)
{
    vx::platform::ManualClock clock;
    FramePacer pacer(50);
    pacer.endFrame(clock);
    clock.advanceUs(100000);
    pacer.endFrame(clock);
    // The late frame owes nothing: the next cheap frame waits one period from its end.
    const uint64_t lateEnd = clock.counter();
    clock.advanceUs(1000);
    pacer.endFrame(clock);
    EXPECT_EQ(clock.counter() - lateEnd, 20000u);
}

} // namespace
