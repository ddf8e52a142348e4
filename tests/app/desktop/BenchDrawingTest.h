#pragma once

// A drawing test of the running client: the screen bench started on Mesa (SDL's offscreen driver)
// before each test, and stopped before the device goes, since its windows hold device objects.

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
        ASSERT_TRUE(bench.start()) << bench.failure() << "\n" << bench.trace();
    }
    void TearDown() override
    {
        bench.stop();
        DrawingTest::TearDown();
    }

    ScreenBench bench;
};

} // namespace vx::test
