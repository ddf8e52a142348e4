#pragma once

#include <cstdint>

namespace vx {

// The frame-rate counter: counter value of the last measurement, the time gathered toward the
// next shown rate and the running total of every frame time.
struct FrameTimer {
    int64_t lastCount = 0;
    // Seconds since the shown rate was last recomputed.
    float accumulated = 0.0f;
    // Seconds between recomputations of the shown rate.
    float updateInterval = 1.0f;
    int32_t frameCount = 0;
    float framesPerSecond = 0.0f;
    // Sum of every measured frame time.
    float totalTime = 0.0f;
    int64_t frequency = 1;
};

} // namespace vx
