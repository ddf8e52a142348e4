/*
 * Simulates a mouse that hands out its accumulated state, or repeats one failure until acquire
 * succeeds.
 */
#include "platform/headless/HeadlessMouse.h"

namespace vx::platform {

bool HeadlessMouse::acquire()
{
    ++acquireCalls_;
    if (failedAcquires_ > 0) {
        --failedAcquires_;
        return false;
    }
    failure_.reset();
    return true;
}

void HeadlessMouse::loseInput(InputResult result, int failedAcquires)
{
    failure_ = result;
    failedAcquires_ = failedAcquires;
}

InputResult HeadlessMouse::read(MouseState& state)
{
    if (failure_)
        return *failure_;
    state = state_;
    // Movement and wheel are relative, so each amount is handed out once; buttons keep their
    // state.
    state_.dx = 0;
    state_.dy = 0;
    state_.wheel = 0;
    return InputResult::Ok;
}

} // namespace vx::platform
