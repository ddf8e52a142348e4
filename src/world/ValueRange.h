#pragma once

#include <cstdint>

namespace vx {

// An inclusive pair of integers: engagement distances and damage of a weapon.
class ValueRange {
public:
    ValueRange() = default;
    ValueRange(int32_t high, int32_t low) : high(high), low(low) {}

    friend bool operator==(const ValueRange& a, const ValueRange& b) { return a.high == b.high && a.low == b.low; }

    // A range read without its keys is 0 to 0.
    int32_t high = 0;
    int32_t low = 0;
};

} // namespace vx
