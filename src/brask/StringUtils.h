#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The length of text[start, start + length) without its trailing spaces, keeping at least one
// character of a non-empty piece.
size_t trimmedLength(size_t length, std::string_view text, size_t start);

// Splits at `separator`, dropping spaces around the pieces and empty pieces between two
// separators: " a , , b " at ',' gives a and b. A trailing separator adds nothing, but one
// followed only by spaces adds one empty piece; a text of spaces gives one piece of one space.
std::vector<std::string> splitString(std::string_view text, char separator);

// Splits at the first `separator` after the leading spaces: head is the text before it (without
// the leading spaces), tail the text after it. Without a separator head is the whole text,
// leading spaces included, and tail is empty. False, outputs untouched, for a text of spaces.
bool splitAtFirst(std::string_view text, char separator, std::string& head, std::string& tail);

// Cuts the text to at most max bytes without leaving part of a UTF-8 sequence at its end.
void cutUtf8(std::string& text, size_t max);

// Leading decimal digits with an optional sign after optional white space, like atoi (anything
// else gives 0), but held at the int32 range instead of overflowing on too many digits.
int32_t leadingInteger(std::string_view text);

// Control bytes (below 0x20, and 0x7F) written as \xNN: outside text shown to the player or
// written to a terminal can then neither move its cursor nor hide what follows it. Line breaks
// and tabs are kept when keepLayout is true (a log's own multi-line entries).
std::string escapeControlBytes(std::string_view text, bool keepLayout = false);
// Whether escapeControlBytes would change the text.
bool hasControlBytes(std::string_view text, bool keepLayout = false);

namespace detail {

// Whether the first and the last sizeof(Word) bytes of two texts of `size` bytes match, size being
// at least sizeof(Word): two overlapping loads cover every byte up to twice the word.
template <typename Word>
inline bool sameEnds(const char* p, const char* q, size_t size)
{
    Word x[2];
    Word y[2];
    std::memcpy(&x[0], p, sizeof(Word));
    std::memcpy(&x[1], p + size - sizeof(Word), sizeof(Word));
    std::memcpy(&y[0], q, sizeof(Word));
    std::memcpy(&y[1], q + size - sizeof(Word), sizeof(Word));
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

} // namespace detail

// Whether the two texts are the same bytes. Inline, in two overlapping loads each, up to 16
// bytes: a document's keys and names are compared by the thousand, and a library call costs them
// more than the compare. Always inlined: in the large restore functions of the binders the
// compiler would otherwise call it.
[[gnu::always_inline]] inline bool sameText(std::string_view a, std::string_view b)
{
    const size_t size = a.size();
    if (size != b.size())
        return false;
    const char* const p = a.data();
    const char* const q = b.data();
    if (size > 16)
        return std::memcmp(p, q, size) == 0;
    if (size >= 8)
        return detail::sameEnds<uint64_t>(p, q, size);
    if (size >= 4)
        return detail::sameEnds<uint32_t>(p, q, size);
    for (size_t i = 0; i < size; ++i) {
        if (p[i] != q[i])
            return false;
    }
    return true;
}

} // namespace vx
