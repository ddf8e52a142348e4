#pragma once

#include <cstdint>
#include <string_view>

namespace vx {

// Reads a decimal integer the way "%d" does: leading white space skipped, optional sign, digits,
// trailing characters ignored. A value beyond the 32-bit range is clamped to it. False (and `out`
// untouched) when no digit follows.
bool scanInt(std::string_view text, int32_t& out);

// Reads a decimal number the way "%f" does (leading white space, sign, digits, fraction, exponent,
// "inf", "nan") and narrows it to a float, saturating to infinity. False when there is no number.
bool scanFloat(std::string_view text, float& out);

} // namespace vx
