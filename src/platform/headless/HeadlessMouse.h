#pragma once

#include "platform/Mouse.h"

#include <optional>

namespace vx::platform {

// A mouse driven by the test: movement and wheel add up until the next read.
class HeadlessMouse : public Mouse {
public:
    bool acquire() override;
    InputResult read(MouseState& state) override;

    // Scripting.
    void move(int32_t dx, int32_t dy)
    {
        state_.dx += dx;
        state_.dy += dy;
    }
    void turnWheel(int32_t amount) { state_.wheel += amount; }
    void setButton(int button, bool down) { state_.buttons.at(static_cast<size_t>(button)) = down ? 0x80 : 0; }
    // Every read fails with this result until acquire() succeeds; acquire() succeeds again after
    // `failedAcquires` failures.
    void loseInput(InputResult result, int failedAcquires = 0);

    int acquireCalls() const { return acquireCalls_; }

private:
    MouseState state_;
    std::optional<InputResult> failure_;
    int failedAcquires_ = 0;
    int acquireCalls_ = 0;
};

} // namespace vx::platform
