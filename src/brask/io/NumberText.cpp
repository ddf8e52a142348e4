#include "brask/io/NumberText.h"

#include <charconv>
#include <cstdlib>
#include <locale.h>
#include <limits>

namespace vx::NumberText {

namespace {

std::string_view stripPlus(std::string_view text)
{
    if (!text.empty() && text.front() == '+' && (text.size() == 1 || text[1] != '-'))
        text.remove_prefix(1);
    return text;
}

} // namespace

bool parseInt(std::string_view text, int32_t& value)
{
    text = stripPlus(text);
    int64_t wide = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide);
    if (error == std::errc::invalid_argument)
        return false;
    if (error == std::errc::result_out_of_range) {
        // The C library clamps what does not fit in 64 bits.
        wide = !text.empty() && text.front() == '-' ? std::numeric_limits<int64_t>::min()
                                                    : std::numeric_limits<int64_t>::max();
    }
    (void)end;
    value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
    return true;
}

bool parseFloat(std::string_view text, float& value)
{
    // The C library's own reading in the "C" locale: hexadecimal forms, and numbers out of range
    // become infinity or zero instead of leaving the old value behind.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string terminated(text);
    char* end = nullptr;
    const float parsed = ::strtof_l(terminated.c_str(), &end, cLocale);
    if (end == terminated.c_str())
        return false;
    value = parsed;
    return true;
}

char* writeIntDigits(char* out, int32_t value)
{
    return std::to_chars(out, out + maxIntLength, value).ptr;
}

char* writeFloat(char* out, float value)
{
    // The largest float has 39 integer digits; six decimals, sign and point fit easily.
    return std::to_chars(out, out + maxFloatLength, static_cast<double>(value), std::chars_format::fixed, 6).ptr;
}

std::string formatInt(int32_t value)
{
    char buffer[maxIntLength];
    return std::string(buffer, writeInt(buffer, value));
}

std::string formatFloat(float value)
{
    char buffer[maxFloatLength];
    return std::string(buffer, writeFloat(buffer, value));
}

} // namespace vx::NumberText
