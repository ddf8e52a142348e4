#pragma once

#include "platform/Clock.h"

namespace vx::platform {

// A clock that moves only when told to: sleeping advances it instead of waiting, so tests of
// time-outs run instantly. Counter ticks are microseconds.
class ManualClock : public Clock {
public:
    uint64_t counter() override { return now_; }
    uint64_t counterFrequency() override { return 1000000ull; }
    WallTime wallClock() override;
    TimeZone timeZone() override { return zone_; }
    void sleepMs(uint32_t milliseconds) override { advanceMs(milliseconds); }

    void advanceMs(uint64_t milliseconds) { now_ += milliseconds * 1000; }
    void advanceUs(uint64_t microseconds) { now_ += microseconds; }
    void setWallClock(WallTime epoch) { epoch_ = epoch; }
    void setTimeZone(TimeZone zone) { zone_ = zone; }

private:
    uint64_t now_ = 1000000;
    WallTime epoch_{1700000000, 0};
    TimeZone zone_{};
};

} // namespace vx::platform
