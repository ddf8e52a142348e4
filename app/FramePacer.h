#pragma once

#include <cstdint>
#include <optional>

namespace vx {

namespace platform {
class Clock;
}

// Holds the main loop to the display's refresh rate. Where presenting waits for the refresh
// (vsync) a frame already takes that long and nothing is left to wait; where the driver does not
// wait (a virtual display, a software renderer) the loop would otherwise draw as fast as the CPU
// allows while nothing changes on screen. Frames are due one period apart on the clock's counter:
// a frame that ends early sleeps until its successor is due, a late one starts the count again.
class FramePacer {
public:
    // Rates the display does not know (0) or cannot mean are taken as 60 Hz.
    static constexpr int defaultRate = 60;

    explicit FramePacer(int refreshRate = defaultRate);

    // The display's rate the frames are held to.
    int framesPerSecond() const { return rate_; }
    // Called after each frame: sleeps on the clock until the next frame is due. The first call
    // only starts the count.
    void endFrame(platform::Clock& clock);

private:
    int rate_;
    // When the next frame is due, in ticks of the clock's counter.
    std::optional<uint64_t> nextDue_;
    // The part of a tick carried between periods, in 1/rate_ ticks, so that the frames average
    // exactly the rate whatever the counter's frequency.
    uint64_t remainder_ = 0;
};

} // namespace vx
