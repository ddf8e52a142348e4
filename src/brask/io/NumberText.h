#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Number conversions of the text object format. They never depend on the process locale: the
// documents travel between machines, and a decimal comma would corrupt them.
namespace NumberText {

// "%d" as the C library reads it (optional sign, digits, stops at the first other byte), but
// read as 64 bits and wrapped to 32, so unsigned values written as negative numbers and values
// of 2^31 and more both come back as the same 32 bits. False (value unchanged) when no digit.
bool parseInt(std::string_view text, int32_t& value);
// "%f" as the C library reads it into a float, whatever the process locale: decimal and
// hexadecimal forms, inf and nan; out of range gives infinity or zero. False (value unchanged)
// when no number.
bool parseFloat(std::string_view text, float& value);

std::string formatInt(int32_t value);
// "%f" of the value widened to double: six decimals, no exponent.
std::string formatFloat(float value);

// The same texts written at out, which has room for maxIntLength or maxFloatLength bytes; the
// end of the text is returned. For writers that put many numbers in one piece.
inline constexpr size_t maxIntLength = 16;
inline constexpr size_t maxFloatLength = 64;
char* writeInt(char* out, int32_t value);
char* writeFloat(char* out, float value);

} // namespace NumberText
} // namespace vx
