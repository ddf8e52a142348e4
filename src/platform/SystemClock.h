#pragma once

#include "platform/Clock.h"

namespace vx::platform {

// The machine's real clocks (CLOCK_MONOTONIC, CLOCK_REALTIME, the C library's time zone).
class SystemClock : public Clock {
public:
    uint64_t counter() override;
    uint64_t counterFrequency() override;
    WallTime wallClock() override;
    TimeZone timeZone() override;
    void sleepMs(uint32_t milliseconds) override;
};

} // namespace vx::platform
