#pragma once

#include <cstdint>
#include <cstring>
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
char* writeFloat(char* out, float value);
// writeInt for any value.
char* writeIntDigits(char* out, int32_t value);
// "00" to "99", two characters a number.
inline constexpr char digitPairs[] = "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
                                     "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
// Numbers from 0 to 999 (map coordinates, most counts) are written without a call.
inline char* writeInt(char* out, int32_t value)
{
    const uint32_t small = static_cast<uint32_t>(value);
    if (small < 10) {
        *out = static_cast<char>('0' + small);
        return out + 1;
    }
    if (small < 100) {
        std::memcpy(out, digitPairs + 2 * small, 2);
        return out + 2;
    }
    if (small < 1000) {
        *out = static_cast<char>('0' + small / 100);
        std::memcpy(out + 1, digitPairs + 2 * (small % 100), 2);
        return out + 3;
    }
    return writeIntDigits(out, value);
}

} // namespace NumberText
} // namespace vx
