#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vx {

// trunc(value) as a 32-bit integer. Game values computed from texts can leave the range: they
// saturate instead of being undefined, and NaN gives 0.
inline int32_t truncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace vx
