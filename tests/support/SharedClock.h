#pragma once

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace vx::test {

// A manual clock that a test's server thread may move as well (the engine only reads it). Sleeping
// advances it by the time asked and really waits paceMs, so that a loop which sleeps between polls
// gives a peer on another thread a moment without waiting whole seconds.
class SharedClock : public platform::Clock {
public:
    explicit SharedClock(uint32_t paceMs = 0) : paceMs_(paceMs) {}

    // Puts a new clock in place of the platform's (a PlatformGuard puts its own back afterwards).
    static SharedClock& install(uint32_t paceMs = 0)
    {
        auto clock = std::make_unique<SharedClock>(paceMs);
        SharedClock& installed = *clock;
        platform::Platform::instance().setClock(std::move(clock));
        return installed;
    }

    uint64_t counter() override { return now_.load(); }
    uint64_t counterFrequency() override { return 1000000ull; }
    platform::WallTime wallClock() override
    {
        const uint64_t now = now_.load();
        return platform::WallTime{1700000000 + static_cast<int64_t>(now / 1000000), static_cast<int32_t>(now % 1000000)};
    }
    platform::TimeZone timeZone() override { return {}; }
    void sleepMs(uint32_t milliseconds) override
    {
        advanceMs(milliseconds);
        if (const uint32_t pace = paceMs_.load(); pace > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pace));
    }

    void advanceMs(uint64_t milliseconds) { now_ += milliseconds * 1000; }
    void setPace(uint32_t paceMs) { paceMs_ = paceMs; }
    // Whole seconds as the engine counts them.
    int64_t seconds() const { return static_cast<int64_t>(now_.load() / 1000000); }
    // Moves to the start of the given whole second (never backwards).
    void setSeconds(int64_t seconds)
    {
        const uint64_t target = static_cast<uint64_t>(seconds) * 1000000;
        if (target > now_.load())
            now_ = target;
    }

private:
    std::atomic<uint64_t> now_{1000000};
    std::atomic<uint32_t> paceMs_;
};

} // namespace vx::test
