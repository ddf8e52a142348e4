#include "app/FramePacer.h"

#include "platform/Clock.h"

namespace vx {

FramePacer::FramePacer(int refreshRate) : rate_(refreshRate > 0 && refreshRate <= 1000 ? refreshRate : defaultRate) {}

void FramePacer::endFrame(platform::Clock& clock)
{
    const uint64_t frequency = clock.counterFrequency();
    if (frequency == 0)
        return;
    const uint64_t now = clock.counter();
    const auto rate = static_cast<uint64_t>(rate_);
    const auto nextPeriod = [&] {
        const uint64_t whole = frequency / rate;
        remainder_ += frequency % rate;
        const uint64_t carried = remainder_ / rate;
        remainder_ %= rate;
        return whole + carried;
    };
    if (!nextDue_ || now >= *nextDue_) {
        // The first frame, or one that took longer than a period: the count starts from now.
        remainder_ = 0;
        nextDue_ = now + nextPeriod();
        return;
    }
    // Whole milliseconds rounded up: the wait never ends before the frame is due.
    const uint64_t waitTicks = *nextDue_ - now;
    clock.sleepMs(static_cast<uint32_t>((waitTicks * 1000 + frequency - 1) / frequency));
    *nextDue_ += nextPeriod();
}

} // namespace vx
