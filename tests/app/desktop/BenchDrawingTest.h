#pragma once

// The client on the loopback server (the screen bench) drawing on Mesa: started with the options
// benchOptions gives, stopped at the end before the device goes, since its windows hold device
// objects.

#include "support/DrawingTest.h"
#include "support/ScreenBench.h"

#include <gtest/gtest.h>

namespace vx::test {

class BenchDrawingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(bench.start(benchOptions())) << bench.failure() << "\n" << bench.trace();
    }
    void TearDown() override
    {
        bench.stop();
        DrawingTest::TearDown();
    }
    // What the loopback server answers; the bench's own answers unless a test says otherwise.
    virtual ScreenBench::Options benchOptions() const { return {}; }

    ScreenBench bench;
};

} // namespace vx::test
