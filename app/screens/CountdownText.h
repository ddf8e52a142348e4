#pragma once

#include "brask/math/Vector3i.h"
#include "ui/TextControl.h"

#include <cstdint>
#include <string>

namespace vx {

// The text and colour of the in-game clocks (gold clock, game start, player panels): a count of
// seconds as hours, minutes and seconds with whole days dropped, red below 30 seconds and green
// from there on.
class CountdownText {
public:
    static constexpr int32_t warningSeconds = 30;

    // "%02d:%02d:%02d" of the count after `prefix` ("Remaining: "); 90000 reads 01:00:00.
    static std::string format(int32_t seconds, const char* prefix = "");
    static Vector3i colour(int32_t seconds);
    // Colours the control's font for the count, writes the text and redraws it.
    static void show(TextControl& control, int32_t seconds, const std::string& text);
};

} // namespace vx
