/*
 * Reads a number from the front of a text that need not be null-terminated. Both scanners skip
 * white space and take the sign themselves; scanInt then gathers digits by hand, while scanFloat
 * leaves the rest to std::from_chars. Only when the number does not fit a double does it ask
 * decimalExponent, which reads the exponent with scanInt.
 */
#include "tessera/ScanNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vx {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

size_t skipSpace(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

// Power of ten of the leading digit of a decimal number text (a number out of a double's range
// is either far above or far below 1).
int64_t decimalExponent(std::string_view number)
{
    const size_t e = number.find_first_of("eE");
    int32_t exponent = 0;
    if (e != std::string_view::npos)
        scanInt(number.substr(e + 1), exponent);
    const std::string_view mantissa = number.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string_view::npos)
        return std::numeric_limits<int64_t>::min();
    // In "0.00012" the point is at 1 and the first nonzero digit at 5, giving -4; in "123.4" they
    // are at 3 and 0, giving 2.
    const int64_t lead = firstDigit < point ? static_cast<int64_t>(point - firstDigit - 1)
                                            : -static_cast<int64_t>(firstDigit - point);
    return lead + exponent;
}

} // namespace

bool scanInt(std::string_view text, int32_t& out)
{
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Growth stops once the value passes limit, so magnitude cannot overflow 64 bits however
        // many digits follow.
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    // A magnitude of 2147483648 clamps to 2147483647 when positive, but with a minus sign it is
    // exactly the minimum.
    if (negative)
        out = magnitude >= limit ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(-magnitude);
    else
        out = magnitude >= limit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(magnitude);
    return true;
}

bool scanFloat(std::string_view text, float& out)
{
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars takes neither a plus sign nor a second sign: the sign is handled here.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return false;
    double value = 0;
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ptr == begin)
        return false;
    // from_chars leaves value unchanged when out of range, so the exponent decides: "1e400" gives
    // infinity, "1e-400" gives 0.
    if (result.ec == std::errc::result_out_of_range)
        value = decimalExponent(std::string_view(begin, static_cast<size_t>(result.ptr - begin))) > 0 ? HUGE_VAL : 0.0;
    if (negative)
        value = -value;
    // Casting a finite double beyond the float range is undefined, so 1e39 is turned into infinity
    // explicitly; infinities and NaN take the plain cast.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        out = value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    else
        out = static_cast<float>(value);
    return true;
}

} // namespace vx
