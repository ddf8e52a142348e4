#pragma once

#include "platform/ManualClock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace vx::test {

// A manual clock whose sleeps also wait a tenth of their time for real (at most 0.1 s): a loop
// that sleeps between polls of a peer on another thread (a TLS handshake with the test server)
// gives it real time to answer, while frames still run at once.
class PacedManualClock : public platform::ManualClock {
public:
    void sleepMs(uint32_t milliseconds) override
    {
        ManualClock::sleepMs(milliseconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint32_t>(milliseconds / 10, 100)));
    }
};

} // namespace vx::test
