/*
 * Free text helpers that keep no state between calls. The splitters search a view and copy out
 * just the pieces they return, with trimmedLength deciding where each piece of splitString ends.
 * hasControlBytes and escapeControlBytes both ask isEscaped, so the test and the rewrite agree on
 * which bytes count.
 */
#include "brask/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

namespace vx {

size_t trimmedLength(size_t length, std::string_view text, size_t start)
{
    size_t end = start + length;
    // Stopping at start + 1 keeps one character of a piece made of spaces; a length of 0 skips the
    // loop and gives 0.
    while (end > start + 1 && text[end - 1] == ' ')
        --end;
    return end - start;
}

std::vector<std::string> splitString(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t a = text.find_first_not_of(' ');
    // A text of spaces is read from 0, and trimmedLength then cuts it to one space; an empty text
    // gives length 0 and so no piece.
    if (a == std::string_view::npos)
        a = 0;
    for (;;) {
        const size_t found = text.find(separator, a);
        if (found == std::string_view::npos) {
            const size_t length = trimmedLength(text.size() - a, text, a);
            if (length > 0)
                pieces.emplace_back(text.substr(a, length));
            return pieces;
        }
        const size_t length = trimmedLength(found - a, text, a);
        if (length > 0)
            pieces.emplace_back(text.substr(a, length));
        if (found + 1 == text.size())
            return pieces;
        // Skips the spaces before the next piece: in "a,  b" the separator is at 1 and the next
        // piece starts at 4.
        a = text.find_first_not_of(' ', found + 1);
        if (a == std::string_view::npos) {
            pieces.emplace_back();
            return pieces;
        }
    }
}

bool splitAtFirst(std::string_view text, char separator, std::string& head, std::string& tail)
{
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return false;
    const size_t found = text.find(separator, a);
    if (found == std::string_view::npos) {
        head = std::string(text);
        tail.clear();
        return true;
    }
    head = std::string(text.substr(a, found - a));
    tail = std::string(text.substr(found + 1));
    return true;
}

void cutUtf8(std::string& text, size_t max)
{
    if (text.size() <= max)
        return;
    // text[end] is the first byte dropped, so a continuation byte there means the cut falls inside
    // a sequence. "aé" is 61 C3 A9: with max 2 the loop steps from A9 to C3 and leaves "a".
    size_t end = max;
    // Step back over continuation bytes to the start of the sequence that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

int32_t leadingInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The negative limit is one larger, 2147483648, which fits only in 64 bits. Clamping after
    // each digit keeps value * 10 far from int64 overflow, however many digits follow.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), limit);
    return static_cast<int32_t>(negative ? -value : value);
}

namespace {

bool isEscaped(unsigned char c, bool keepLayout)
{
    if (keepLayout && (c == '\n' || c == '\t'))
        return false;
    // c must be unsigned: UTF-8 bytes from 0x80 up would be negative as signed chars and pass for
    // control bytes.
    return c < 0x20 || c == 0x7F;
}

} // namespace

bool hasControlBytes(std::string_view text, bool keepLayout)
{
    for (const char c : text)
        if (isEscaped(static_cast<unsigned char>(c), keepLayout))
            return true;
    return false;
}

std::string escapeControlBytes(std::string_view text, bool keepLayout)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!isEscaped(byte, keepLayout)) {
            out += c;
            continue;
        }
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

} // namespace vx
