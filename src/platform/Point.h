#pragma once

#include <cstdint>

namespace vx::platform {

// A position in pixels.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

} // namespace vx::platform
