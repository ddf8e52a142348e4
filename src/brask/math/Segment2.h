#pragma once

#include "brask/math/Vector2.h"

namespace vx {

// A segment in the plane from (x1, y1) to (x2, y2).
struct Segment2 {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;

    constexpr Vector2 p1() const { return {x1, y1}; }
    constexpr Vector2 p2() const { return {x2, y2}; }
    constexpr bool operator==(const Segment2&) const = default;
};

} // namespace vx
