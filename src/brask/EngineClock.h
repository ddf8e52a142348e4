#pragma once

#include "brask/Singleton.h"

namespace vx {

// The engine's running time: the sum of every frame time since start-up, advanced once per frame
// by the frame step and read by whatever animates with it (the effects' "Time"). Tests set it.
class EngineClock : public Singleton<EngineClock> {
public:
    double runningTime() const { return runningTime_; }
    void advance(double frameSeconds) { runningTime_ += frameSeconds; }
    void setRunningTime(double seconds) { runningTime_ = seconds; }

private:
    friend class Singleton<EngineClock>;
    EngineClock() = default;

    double runningTime_ = 0.0;
};

} // namespace vx
