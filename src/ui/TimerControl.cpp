/*
 * Turns the gap between the wall clock and a target time into a caption at each update. Setting
 * the text redraws a texture, so the second last shown is remembered and equal ones are skipped.
 */
#include "ui/TimerControl.h"

#include "brask/TimeOfDay.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace vx {

VX_DEFINE_PERSISTABLE(TimerControl)
VX_REGISTER_PERSISTABLE(TimerControl)

void TimerControl::bindFields(ObjectBinder<TimerControl>& b)
{
    b.bind("label", &TimerControl::label).base<TextControl>();
}

std::string TimerControl::formatRemaining(int32_t seconds)
{
    const int32_t remaining = std::max(seconds, 0);
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds: "1 days 02:03:04".
    const int32_t days = remaining / 86400;
    const int32_t h = remaining % 86400 / 3600;
    const int32_t m = remaining % 3600 / 60;
    const int32_t s = remaining % 60;
    // The largest int32_t gives "24855 days 03:14:07", 19 characters, so nothing is cut off.
    char buffer[64];
    if (days >= 1)
        std::snprintf(buffer, sizeof buffer, "%d days %02d:%02d:%02d", days, h, m, s);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
    return buffer;
}

bool TimerControl::update(float seconds, const platform::Rect& parentRect)
{
    TimeOfDay now;
    vx::gettimeofday(&now, nullptr);
    // Taken in 64 bits and held within the int range, so a far target cannot wrap to the past.
    const int64_t left = std::clamp<int64_t>(targetTime - now.seconds, 0, std::numeric_limits<int32_t>::max());
    const auto remaining = static_cast<int32_t>(left);
    // The label is read only here, so a changed label appears with the next second.
    if (remaining != shownSeconds) {
        setText(label + formatRemaining(remaining));
        shownSeconds = remaining;
    }
    return DynamicControl::update(seconds, parentRect);
}

} // namespace vx
