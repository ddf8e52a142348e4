#pragma once

#include "ui/TextControl.h"

#include <cstdint>
#include <string>

namespace vx {

// A label that counts down to a moment of wall-clock time: its label, then the remaining time as
// "D days HH:MM:SS" or, under a day, "HH:MM:SS". It reads the clock every update and redraws only
// when the shown second changes, so it stays right whatever the frame rate. The owner sets
// targetTime and shownSeconds 0; the size does not follow the text.
class TimerControl : public TextControl {
    VX_PERSISTABLE(TimerControl)

public:
    static void bindFields(ObjectBinder<TimerControl>& b);

    TimerControl() = default;
    TimerControl(const TimerControl&) = default;

    // "%d days %02d:%02d:%02d" from one day on, else "%02d:%02d:%02d"; negative counts as 0.
    static std::string formatRemaining(int32_t seconds);

    bool update(float seconds, const platform::Rect& parentRect) override;

    // Seconds since 1970 (UTC); not persistent.
    int64_t targetTime = 0;
    // The remaining seconds last shown.
    int32_t shownSeconds = 0;
    std::string label;
};

} // namespace vx
