#pragma once

#include <cstdint>

namespace vx {

// What the mission briefing is doing, kept while screen modes hide it.
enum class BriefingState : int32_t {
    Open = 0,      // the briefing panel shown, its button hidden
    Minimized = 1, // the panel hidden, the button that brings it back shown
    Hidden = 2,    // both hidden
};

} // namespace vx
