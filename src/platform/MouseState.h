#pragma once

#include <array>
#include <cstdint>

namespace vx::platform {

// Mouse movement since the last read and the buttons (0x80 while down: left, right, middle, fourth).
// The wheel counts 120 per notch, positive away from the user.
struct MouseState {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t wheel = 0;
    std::array<uint8_t, 4> buttons{};

    bool operator==(const MouseState&) const = default;
};

} // namespace vx::platform
