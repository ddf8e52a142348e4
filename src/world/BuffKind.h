#pragma once

#include <cstdint>

namespace vx {

// What a buff modifies; the stacking rule compares kinds.
enum class BuffKind : int32_t {
    Armor = 0,
    Vision = 1,
    Speed = 2,
    Range = 3,
    Rank = 4,
    Firepower = 5,
    Visibility = 6,
    Disable = 7,
    Pacify = 8,
    Hitpoint = 9,
    NegativeHitpoint = 10,
    Mark = 11,
    Null = 12,
};

} // namespace vx
